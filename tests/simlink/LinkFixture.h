// A link test: a fresh working directory whose SimConnect.cfg points the client library at the
// test's own vrek-sim, a recorder for the link's notices, and the link thread ended after.
#pragma once

#include "tests/simlink/LinkRecorder.h"
#include "tests/support/ClientFolder.h"
#include "tests/support/SimProcess.h"

#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

inline constexpr const char* kNotConnected = "NOT connected with FSX!";
inline constexpr const char* kConnected = "Connected with FSX!";
inline constexpr const char* kDisconnected = "Disconnected with FSX!";

// Polls `condition` until it holds; false when `timeout` passes first.
bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout);

class LinkTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts vrek-sim (frozen, with `args`) on a free port and points the next open at it.
    void StartSimulator(std::vector<std::string> args = {});
    // Starts vrek-sim and the link, and waits until the link reports itself connected.
    void StartConnected(std::vector<std::string> args = {});

    // Every call the simulator has seen, in order, each without its event name, client
    // number and send id: the operation and its arguments alone.
    std::vector<nlohmann::json> Calls() const;
    // Waits until the simulator has seen `count` calls of operation `op`.
    bool WaitForCalls(const std::string& op, std::size_t count,
                      std::chrono::milliseconds timeout) const;

    vrektest::ClientFolder config;
    LinkRecorder recorder;
    std::unique_ptr<vrektest::SimProcess> sim;
};
