// Which server a configuration index leads to: SimConnect.cfg in the working directory, its
// sections and keys, and the local default when there is no file.
#include "platform/simconnect/ConfigFile.h"

#include "platform/simconnect/SimConnect.h"
#include "tests/platform/simconnect/ClientHarness.h"
#include "tests/platform/simconnect/FakeServer.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <optional>

namespace simconnect_test {
namespace {

using simconnect::FindServerAddress;
using simconnect::ParseConfig;
using simconnect::ServerAddress;

struct ConfigCase {
    const char* name;
    std::string text;
    std::uint32_t index;
    std::optional<std::uint16_t> port; // nothing: no usable address
    const char* host = "127.0.0.1";
    std::uint32_t protocol = 3; // that every packet states
};

void PrintTo(const ConfigCase& c, std::ostream* os) {
    *os << c.name;
}

const char* const kSimulatorInSectionOne =
    "[SimConnect]\nProtocol=IPv4\nAddress=127.0.0.1\nPort=5001\n"
    "[SimConnect.1]\nProtocol=IPv4\nAddress=10.0.0.7\nPort=5002\nSimulator=MSFS2020\n";

std::string WithSimulator(const char* value) {
    return std::string("[SimConnect]\nProtocol=IPv4\nAddress=127.0.0.1\nPort=5001\nSimulator=") +
           value + "\n";
}

const char* const kTwoSections = "[SimConnect]\nProtocol=IPv4\nAddress=127.0.0.1\nPort=5001\n"
                                 "[SimConnect.1]\nProtocol=IPv4\nAddress=10.0.0.7\nPort=5002\n";

class ConfigParsing : public ::testing::TestWithParam<ConfigCase> {};

TEST_P(ConfigParsing, GivesTheAddressOfTheIndexSection) {
    const ConfigCase& c = GetParam();
    std::optional<ServerAddress> address = ParseConfig(c.text, c.index);
    ASSERT_EQ(address.has_value(), c.port.has_value());
    if (address) {
        EXPECT_EQ(address->host, c.host);
        EXPECT_EQ(address->port, *c.port);
        EXPECT_EQ(address->simulator.protocol, c.protocol);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ConfigParsing,
    ::testing::Values(
        ConfigCase{"PlainSection", "[SimConnect]\nProtocol=IPv4\nAddress=127.0.0.1\nPort=5001\n", 0,
                   5001},
        ConfigCase{"IndexZeroTakesThePlainSection", kTwoSections, 0, 5001},
        ConfigCase{"IndexOneTakesItsSection", kTwoSections, 1, 5002, "10.0.0.7"},
        ConfigCase{"MissingIndexFallsBackToPlain", kTwoSections, 2, 5001},
        ConfigCase{"OnlyANumberedSectionForIndexZero",
                   "[SimConnect.1]\nProtocol=IPv4\nAddress=127.0.0.1\nPort=5002\n", 0,
                   std::nullopt},
        ConfigCase{"ProtocolValueIgnoresCase",
                   "[SimConnect]\nProtocol=ipv4\nAddress=127.0.0.1\nPort=5001\n", 0, 5001},
        ConfigCase{"ProtocolIPv6IsUnusable",
                   "[SimConnect]\nProtocol=IPv6\nAddress=::1\nPort=5001\n", 0, std::nullopt},
        ConfigCase{"ProtocolPipeIsUnusable", "[SimConnect]\nProtocol=Pipe\nPort=5001\n", 0,
                   std::nullopt},
        ConfigCase{"MissingProtocol", "[SimConnect]\nAddress=127.0.0.1\nPort=5001\n", 0,
                   std::nullopt},
        ConfigCase{"MissingAddress", "[SimConnect]\nProtocol=IPv4\nPort=5001\n", 0, std::nullopt},
        ConfigCase{"MissingPort", "[SimConnect]\nProtocol=IPv4\nAddress=127.0.0.1\n", 0,
                   std::nullopt},
        ConfigCase{"PortNotANumber", "[SimConnect]\nProtocol=IPv4\nAddress=127.0.0.1\nPort=55x7\n",
                   0, std::nullopt},
        ConfigCase{"PortOutOfRange", "[SimConnect]\nProtocol=IPv4\nAddress=127.0.0.1\nPort=70000\n",
                   0, std::nullopt},
        ConfigCase{"PortZero", "[SimConnect]\nProtocol=IPv4\nAddress=127.0.0.1\nPort=0\n", 0,
                   std::nullopt},
        ConfigCase{"EmptyFile", "", 0, std::nullopt},
        ConfigCase{"CommentsSpacesAndWindowsLineEnds",
                   "; written by hand\r\n[SimConnect]\r\n  Protocol = IPv4 \r\n# the other PC\r\n"
                   "Address = 192.168.1.20\r\nPort = 500\r\nMaxReceiveSize=4096\r\n",
                   0, 500, "192.168.1.20"},
        ConfigCase{"NamesIgnoreCase", "[simconnect]\nprotocol=IPv4\nADDRESS=127.0.0.1\nport=5001\n",
                   0, 5001},
        ConfigCase{"FirstOfARepeatedKeyWins",
                   "[SimConnect]\nProtocol=IPv4\nAddress=127.0.0.1\nPort=5001\nPort=5009\n", 0,
                   5001},
        ConfigCase{"SimulatorFsx", WithSimulator("FSX"), 0, 5001, "127.0.0.1", 3},
        ConfigCase{"SimulatorFsxSp2", WithSimulator("FSX-SP2"), 0, 5001, "127.0.0.1", 4},
        ConfigCase{"SimulatorP3d", WithSimulator("P3D"), 0, 5001, "127.0.0.1", 4},
        ConfigCase{"SimulatorMsfs2020", WithSimulator("MSFS2020"), 0, 5001, "127.0.0.1", 5},
        ConfigCase{"SimulatorMsfs2024", WithSimulator("MSFS2024"), 0, 5001, "127.0.0.1", 6},
        ConfigCase{"SimulatorNameIgnoresCase", WithSimulator("msfs2024"), 0, 5001, "127.0.0.1", 6},
        ConfigCase{"SimulatorOfTheIndexSectionOnly", kSimulatorInSectionOne, 0, 5001},
        ConfigCase{"SimulatorOfItsSection", kSimulatorInSectionOne, 1, 5002, "10.0.0.7", 5},
        ConfigCase{"UnknownSimulatorIsUnusable", WithSimulator("MSFS"), 0, std::nullopt},
        ConfigCase{"EmptySimulatorIsUnusable", WithSimulator(""), 0, std::nullopt},
        ConfigCase{"SimulatorWithTrailingWordsIsUnusable", WithSimulator("MSFS2024 beta"), 0,
                   std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ConfigLookup, NoFileMeansTheLocalDefault) {
    vrektest::ClientFolder cwd;
    std::optional<ServerAddress> address = FindServerAddress(0);
    ASSERT_TRUE(address);
    EXPECT_EQ(address->host, "127.0.0.1");
    EXPECT_EQ(address->port, 5557);
}

TEST(ConfigLookup, LocalIndexIgnoresTheFile) {
    vrektest::ClientFolder cwd;
    WriteConfig("[SimConnect]\nProtocol=IPv4\nAddress=10.0.0.7\nPort=5001\n");
    std::optional<ServerAddress> address = FindServerAddress(SIMCONNECT_OPEN_CONFIGINDEX_LOCAL);
    ASSERT_TRUE(address);
    EXPECT_EQ(address->port, 5557);
}

TEST(ConfigLookup, AFileThatCannotBeReadIsUnusable) {
    vrektest::ClientFolder cwd;
    std::filesystem::create_directory("SimConnect.cfg");
    EXPECT_FALSE(FindServerAddress(0));
}

TEST(ConfigLookup, OpenReachesTheServerOfTheIndexSection) {
    vrektest::ClientFolder cwd;
    FakeServer plain;
    FakeServer numbered;
    WriteConfig("[SimConnect]\nProtocol=IPv4\nAddress=127.0.0.1\nPort=" +
                std::to_string(plain.port()) + "\n[SimConnect.1]\nProtocol=IPv4\n" +
                "Address=127.0.0.1\nPort=" + std::to_string(numbered.port()) + "\n");
    HANDLE handle = nullptr;
    ASSERT_EQ(SimConnect_Open(&handle, "Vrek1", nullptr, 0, nullptr, 1), S_OK);
    EXPECT_EQ(numbered.Packets().size(), 1u);
    EXPECT_TRUE(plain.Packets().empty());
    SimConnect_Close(handle);
}

TEST(ConfigLookup, OpenFailsOnAnUnusableFileWithoutConnecting) {
    vrektest::ClientFolder cwd;
    FakeServer server;
    WriteConfig("[SimConnect]\nProtocol=Pipe\nAddress=127.0.0.1\nPort=" +
                std::to_string(server.port()) + "\n");
    HANDLE handle = nullptr;
    EXPECT_TRUE(FAILED(SimConnect_Open(&handle, "Vrek1", nullptr, 0, nullptr, 0)));
    EXPECT_EQ(handle, nullptr);
    EXPECT_FALSE(server.WaitForClient(std::chrono::milliseconds(200)));
}

} // namespace
} // namespace simconnect_test
