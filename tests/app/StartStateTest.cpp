// What the pilot sees when the trainer starts, and what typing an airport code does.
#include "tests/app/TrainerWindowFixture.h"
#include "tests/support/BuildTree.h"

#include <QSignalSpy>

namespace {

using apptest::WaitUntil;

TEST_F(TrainerWindowTest, StartsWithTheDefaultsAndFocusOnTheReportList) {
    OpenWindow();
    EXPECT_EQ(dlg->windowTitle(), "Tervane V1.6");
    EXPECT_EQ(StatusEdit()->text(), "");
    EXPECT_EQ(AirportEdit()->text(), "RKSI");
    EXPECT_EQ(MetarEdit()->toPlainText(), "GLOB 0000Z 00000KT 10SM SKC 20/10 A2992");
    EXPECT_EQ(RunwayLabels(), (QStringList{"15L", "15R", "33R", "33L"}));
    EXPECT_EQ(dlg->m_comboRunway->currentIndex(), 0);
    EXPECT_EQ(dlg->m_comboRunway->currentText(), "15L");
    EXPECT_TRUE(Pattern(IDC_PATTERN_4NM)->isChecked());
    for (int id :
         {IDC_PATTERN_8NM, IDC_PATTERN_12NM, IDC_PATTERN_12NM_LEFT, IDC_PATTERN_12NM_RIGHT}) {
        EXPECT_FALSE(Pattern(id)->isChecked()) << id;
    }
    EXPECT_FALSE(AutomaticSave()->isChecked());
    EXPECT_EQ(dlg->m_strReportPath, "LandingReport.txt");
    EXPECT_EQ(dlg->focusWidget(), dlg->m_listReport);
    EXPECT_TRUE(prompts.Shown().empty());

    ASSERT_TRUE(WaitUntil([this] { return StatusEdit()->text() == "NOT connected with FSX!"; }));
}

TEST_F(TrainerWindowTest, TheReportListHasNineRowsWithTheirItemsAndUnitsAndNoValues) {
    OpenWindow();
    QTreeWidget* list = dlg->m_listReport;
    ASSERT_EQ(list->columnCount(), 4);
    const QStringList headers{"Item", "Value", "Unit", "Grade"};
    const int widths[] = {180, 100, 100, 100};
    for (int column = 0; column < 4; ++column) {
        EXPECT_EQ(list->headerItem()->text(column), headers[column]);
        EXPECT_EQ(list->columnWidth(column), widths[column]);
    }
    const std::pair<QString, QString> rows[] = {
        {"Time", ""},
        {"Vertical Speed", "feet/min"},
        {"Flare Distance", "feet"},
        {"Centerline Deviation", ""},
        {"Airspeed", "knots"},
        {"Pitch", "degrees"},
        {"Bank", "degrees"},
        {"Heading [Sideslip Angle]", "degrees"},
        {"Max V/S (Stabilized App.)", "feet/min"},
    };
    ASSERT_EQ(list->topLevelItemCount(), 9);
    for (int row = 0; row < 9; ++row) {
        EXPECT_EQ(Cell(row, 0), rows[row].first);
        EXPECT_EQ(Cell(row, 1), "");
        EXPECT_EQ(Cell(row, 2), rows[row].second);
        EXPECT_EQ(Cell(row, 3), "");
    }
}

TEST_F(TrainerWindowTest, TheStatusLineFollowsTheLinkFromNotConnectedToConnected) {
    // The trainer starts first and keeps trying; the simulator comes up on its port later.
    const std::uint16_t port = apptest::UnusedPort();
    folder->PointAt(port);
    dlg = std::make_unique<CVrek1Dlg>(&prompts);
    QStringList shown;
    QObject::connect(StatusEdit(), &QLineEdit::textChanged,
                     [&shown](const QString& text) { shown << text; });
    dlg->show();
    ASSERT_TRUE(WaitUntil([&shown] { return !shown.isEmpty(); }));
    EXPECT_EQ(shown, QStringList{"NOT connected with FSX!"});

    sim = std::make_unique<vrektest::SimProcess>(
        std::vector<std::string>{"--frozen", "--port", std::to_string(port)});
    ASSERT_EQ(sim->port(), port);
    ASSERT_TRUE(WaitUntil([&shown] { return shown.size() == 2; }, std::chrono::seconds(10)));
    EXPECT_EQ(shown, (QStringList{"NOT connected with FSX!", "Connected with FSX!"}));
    EXPECT_TRUE(
        sim->WaitFor(vrektest::IsEvent("open", {{"name", "Vrek1"}}), std::chrono::seconds(1)));
}

TEST_F(TrainerWindowTest, ACodeTypedInLowerCaseLooksUpTheAirportAndStaysAsTyped) {
    OpenWindow();
    AirportEdit()->selectAll();
    QTest::keyClicks(AirportEdit(), "rkss");
    EXPECT_EQ(AirportEdit()->text(), "rkss");
    EXPECT_EQ(dlg->m_strAirport, "RKSS");
    EXPECT_EQ(RunwayLabels(), (QStringList{"14L", "32R", "14R", "32L"}));
    EXPECT_EQ(dlg->m_comboRunway->currentIndex(), 0);

    // A status notice leaves the airport box alone (and whatever is in the METAR box too).
    dlg->m_comboRunway->setCurrentIndex(2);
    MetarEdit()->setPlainText("KSEA 121853Z");
    ASSERT_TRUE(WaitUntil([this] { return StatusEdit()->text() == "NOT connected with FSX!"; }));
    SetStatusText("Connected with FSX!");
    GetLinkNotifier()->PostStatusNotice();
    ASSERT_TRUE(WaitUntil([this] { return StatusEdit()->text() == "Connected with FSX!"; }));
    EXPECT_EQ(AirportEdit()->text(), "rkss");
    EXPECT_EQ(MetarEdit()->toPlainText(), "KSEA 121853Z");

    // Writing the members back shows the code in upper case without looking it up again.
    dlg->UpdateData(false);
    EXPECT_EQ(AirportEdit()->text(), "RKSS");
    EXPECT_EQ(dlg->m_comboRunway->currentIndex(), 2);
    EXPECT_TRUE(prompts.Shown().empty());
}

TEST_F(TrainerWindowTest, ACodeOfOtherThanFourLettersKeepsTheRunways) {
    OpenWindow();
    for (const char* text : {"RKS", "RKSSX", ""}) {
        AirportEdit()->setText(text);
        EXPECT_EQ(RunwayLabels(), (QStringList{"15L", "15R", "33R", "33L"})) << text;
        EXPECT_EQ(dlg->m_strAirport, text);
    }
}

TEST_F(TrainerWindowTest, AnUnknownAirportEmptiesTheRunwayList) {
    OpenWindow();
    AirportEdit()->setText("ZZZZ");
    EXPECT_TRUE(RunwayLabels().isEmpty());
    EXPECT_EQ(prompts.BoxTexts(), std::vector<std::string>{"Cannot find airport!"});
}

struct MissingFileCase {
    const char* name;
    bool pilotPicksTheSample;
    QStringList runways;
};

class MissingRunwayFile : public TrainerWindowTest,
                          public ::testing::WithParamInterface<MissingFileCase> {};

TEST_P(MissingRunwayFile, IsAskedAboutOnceAtStart) {
    folder.reset();
    folder = std::make_unique<apptest::WorkFolder>(false);
    const std::string sample = (vrektest::SourceDir() / "resources" / "r4.csv").string();
    if (GetParam().pilotPicksTheSample) {
        prompts.QueueOpenFile(sample);
    } else {
        prompts.QueueOpenFile(std::nullopt);
    }
    OpenWindow();
    ASSERT_EQ(prompts.Shown().size(), 2u);
    EXPECT_EQ(prompts.Shown()[0].kind, PromptRecord::Kind::MessageBox);
    EXPECT_EQ(prompts.Shown()[0].text, "Cannot open data file! [r4.csv]");
    EXPECT_EQ(prompts.Shown()[1].kind, PromptRecord::Kind::OpenFile);
    EXPECT_EQ(prompts.Shown()[1].options.filter, "");
    EXPECT_EQ(prompts.Shown()[1].options.defaultExtension, "");
    EXPECT_EQ(prompts.Shown()[1].options.initialName, "");
    EXPECT_EQ(RunwayLabels(), GetParam().runways);

    ASSERT_TRUE(WaitUntil([this] { return StatusEdit()->text() == "NOT connected with FSX!"; }));
    EXPECT_EQ(prompts.Shown().size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Trainer, MissingRunwayFile,
                         ::testing::Values(MissingFileCase{"Cancelled", false, {}},
                                           MissingFileCase{
                                               "SampleChosen", true, {"15L", "15R", "33R", "33L"}}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
