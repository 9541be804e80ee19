#include "simulator/window/SimWindow.h"

#include "simulator/window/HandKeys.h"
#include "simulator/window/HandLegend.h"
#include "simulator/window/InstrumentPanel.h"
#include "simulator/window/Joystick.h"
#include "simulator/window/ProfileView.h"
#include "simulator/window/TextTicker.h"
#include "simulator/window/TopView.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QShortcut>
#include <QVBoxLayout>

namespace simulator::window {

namespace {

constexpr int kRefreshMs = 33;
constexpr const char* kHotKeyInput = "ctrl+shift+A";

} // namespace

CSimWindow::CSimWindow(UiBridge& bridge, QWidget* parent)
    : QWidget(parent), bridge_(bridge), ticker_(new CTextTicker(this)), top_(new CTopView(this)),
      profile_(new CProfileView(this)), instruments_(new CInstrumentPanel(this)),
      metar_(new QLabel(this)), note_(new QLabel(this)), legend_(new CHandLegend(this)) {
    setWindowTitle("vrek-sim");
    auto* views = new QVBoxLayout;
    views->addWidget(profile_, 1);
    auto* middle = new QHBoxLayout;
    middle->addWidget(top_, 1);
    middle->addWidget(instruments_);
    views->addLayout(middle, 2);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(ticker_);
    outer->addWidget(note_);
    outer->addLayout(views, 1);
    outer->addWidget(metar_);
    outer->addWidget(legend_);
    setFocusPolicy(Qt::StrongFocus);
    // What clients and sources write is shown as it stands, never read as markup.
    metar_->setTextFormat(Qt::PlainText);
    note_->setTextFormat(Qt::PlainText);
    metar_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    note_->setWordWrap(true);
    note_->setStyleSheet("color: #b35900; font-weight: bold");
    note_->hide();
    resize(960, 720);

    auto* hotKey = new QShortcut(QKeySequence("Ctrl+Shift+A"), this);
    connect(hotKey, &QShortcut::activated, this, [this] { bridge_.PressKey(kHotKeyInput); });
    connect(&timer_, &QTimer::timeout, this, &CSimWindow::Refresh);
    timer_.start(kRefreshMs);
}

void CSimWindow::Refresh() {
    ReadJoystick();
    std::optional<SourceView> view = bridge_.View();
    if (!view) {
        return;
    }
    QStringList texts;
    for (const std::string& t : view->texts) {
        texts << QString::fromLocal8Bit(t.c_str());
    }
    ticker_->Show(texts);
    top_->Show(*view);
    profile_->Show(*view);
    instruments_->Show(*view);
    metar_->setText("METAR: " + QString::fromLocal8Bit(view->metar.c_str()));
    note_->setText(QString::fromStdString(view->note));
    note_->setVisible(!view->note.empty());
    legend_->Show(*view, joystick_ != nullptr ? QString::fromStdString(joystick_->Name()) : "");
}

void CSimWindow::ReadJoystick() {
    std::optional<JoystickReading> now = joystick_ != nullptr ? joystick_->Read() : std::nullopt;
    if (!now) {
        lastStick_ = {};
        return;
    }
    for (const HandInput& input : JoystickInputs(*now, lastStick_)) {
        bridge_.MoveControl(input);
    }
    lastStick_ = *now;
}

bool CSimWindow::TakeHandKey(QKeyEvent* event) {
    std::optional<HandKey> key = HandKeyFor(*event);
    if (!key) {
        return false;
    }
    if (key->control) {
        bridge_.MoveControl(*key->control);
    }
    if (key->pause) {
        bridge_.TogglePause();
    }
    if (key->takeOver) {
        bridge_.PressTakeOver();
    }
    return true;
}

void CSimWindow::keyPressEvent(QKeyEvent* event) {
    if (!TakeHandKey(event)) {
        QWidget::keyPressEvent(event);
    }
}

void CSimWindow::keyReleaseEvent(QKeyEvent* event) {
    if (!TakeHandKey(event)) {
        QWidget::keyReleaseEvent(event);
    }
}

void CSimWindow::closeEvent(QCloseEvent* event) {
    bridge_.RequestQuit();
    event->accept();
}

} // namespace simulator::window
