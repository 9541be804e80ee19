// vrek-sim's command reader against lines no one would type: a bad line is quoted in the event
// log by its first bytes and its length, never whole, and a line nested deeper than a command
// can be is refused before it is parsed, whatever it asks.
#include "simulator/Commands.h"
#include "tests/simulator/server/LoggedEvents.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>

namespace vrektest {
namespace {

struct Reader {
    LoggedEvents events;
    simulator::server::SimWorld world;
    simulator::server::SimServer server{world, events.Log()};
    simulator::CommandHandler commands{world, server, events.Log()};

    // The last event's message, once the line is handled.
    std::string ErrorOf(const std::string& line) {
        commands.HandleLine(line);
        if (events.All().empty() || events.All().back()["event"] != "error") {
            return "";
        }
        return events.All().back()["message"];
    }
};

TEST(CommandLimits, ABadLineIsQuotedByItsFirstBytesAndItsLength) {
    // Control bytes are escaped six to one: a whole line of them made the log six times its
    // input.
    const struct {
        const char* what;
        std::string line;
    } cases[] = {
        {"not JSON", std::string(1'000'000, '\x01')},
        {"an unknown command", R"({"cmd":")" + std::string(1'000'000, 'k') + R"("})"},
        {"an unknown variable",
         R"({"cmd":"state","set":{")" + std::string(1'000'000, 'V') + R"(":1}})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Reader r;
        const std::string message = r.ErrorOf(c.line);
        ASSERT_FALSE(message.empty());
        EXPECT_LT(message.size(), 600u);
        EXPECT_NE(message.find(" bytes)"), std::string::npos) << "the length is said";
        EXPECT_LT(r.events.All().back().dump().size(), 3000u);
    }
    Reader r;
    EXPECT_EQ(r.ErrorOf(std::string(300, 'x')),
              "not a JSON object: " + std::string(200, 'x') + "... (300 bytes)");
    EXPECT_EQ(r.ErrorOf("{\"cmd\":\"fly\"}"), "unknown command: fly") << "short texts whole";
}

std::string Nested(int depth, const std::string& inside = "0") {
    return std::string(depth, '[') + inside + std::string(depth, ']');
}

TEST(CommandLimits, ALineNestedDeeperThanSixteenLevelsIsRefusedBeforeItIsRead) {
    const struct {
        const char* what;
        std::string line;
        bool taken;
    } cases[] = {
        {"sixteen levels", R"({"cmd":"quit","x":)" + Nested(15) + "}", true},
        {"seventeen levels", R"({"cmd":"quit","x":)" + Nested(16) + "}", false},
        {"a million levels, well formed", R"({"cmd":"quit","x":)" + Nested(500'000) + "}", false},
        {"a million levels, never closed", std::string(1'000'000, '['), false},
        {"brackets in a text are no levels",
         R"({"cmd":"quit","x":"[[[[[[[[[[[[[[[[[[[[\"[[[[[[[[[[[[[[[[[["})", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Reader r;
        const std::string message = r.ErrorOf(c.line);
        EXPECT_EQ(r.commands.quitRequested(), c.taken);
        if (!c.taken) {
            EXPECT_EQ(message.rfind("nested more than 16 levels deep: ", 0), 0u) << message;
        }
    }
}

} // namespace
} // namespace vrektest
