// The trainer's X display dies under it (Xvfb killed): the window framework ends the program with
// exit(), and the trainer must end with its message and its link closed, not abort.
#include "tests/support/BuildTree.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ClientFolder.h"
#include "tests/support/SimProcess.h"
#include "tests/support/TrainerProcess.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace {

using namespace std::chrono_literals;

TEST(LostDisplay, TheTrainerEndsWithAMessageAndClosesItsLink) {
    vrektest::SimProcess sim;
    ASSERT_TRUE(sim.started());
    vrektest::TempFolder folder;
    std::filesystem::copy_file(vrektest::SourceDir() / "resources" / "r4.csv",
                               folder.File("r4.csv"));
    vrektest::PointClientAt(folder.Path(), sim.port());
    vrektest::ChildProcess xvfb(
        {"/usr/bin/Xvfb", "-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp"});
    const auto number = xvfb.WaitForLine([](const std::string&) { return true; }, 10s);
    ASSERT_TRUE(number) << "Xvfb did not start";

    // Through a shell that hands its process on, so the trainer's messages come as its output;
    // the shell keeps the last of a name given twice, so the display is set in its command.
    vrektest::ChildProcess trainer({"/bin/sh", "-c",
                                    "DISPLAY=\"$1\" QT_QPA_PLATFORM=xcb exec \"$0\" 2>&1",
                                    vrektest::TrainerProcess::DefaultPath(), ":" + *number},
                                   {}, folder.Path().string());
    // The link is registered and dispatching once the flight samples are asked for.
    ASSERT_TRUE(sim.WaitFor(vrektest::IsEvent("call", {{"op", "RequestDataOnSimObject"}}), 15s));

    xvfb.Kill();
    const std::optional<int> exitCode = trainer.WaitExit(10s);
    ASSERT_TRUE(exitCode) << "the trainer went on without its display";
    EXPECT_TRUE(*exitCode == 0 || *exitCode == 1) << "exit code " << *exitCode;
    ASSERT_TRUE(trainer.WaitForOutputEnd(5s));
    std::string output;
    for (const std::string& line : trainer.Lines()) {
        output += line + "\n";
    }
    EXPECT_NE(output.find("The X11 connection broke"), std::string::npos) << output;
    EXPECT_EQ(output.find("terminate called"), std::string::npos) << output;
    EXPECT_TRUE(sim.WaitFor(vrektest::IsEvent("close", {{"client", 1}}), 5s))
        << "the link thread did not close its connection";
}

} // namespace
