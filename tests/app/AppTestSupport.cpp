#include "tests/app/AppTestSupport.h"

#include "tests/app/ModalWatch.h"
#include "tests/support/BuildTree.h"
#include "tests/support/PrivateHome.h"

#include <QApplication>
#include <arpa/inet.h>
#include <clocale>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <netinet/in.h>
#include <sstream>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace apptest {

namespace {

// A handler that no box came for must not take the next test's box.
class ForgetModalHandlers : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override {
        if (ModalWatch* watch = ModalWatch::Instance()) {
            watch->Forget();
        }
    }
};

// The one QApplication of the test binary, made before the first test in a home of its own,
// with the watch on its modal boxes.
class QtEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        static int argc = 1;
        static char name[] = "vrek-app-test";
        static char* argv[] = {name, nullptr};
        home_ = std::make_unique<vrektest::PrivateHome>();
        app_ = std::make_unique<QApplication>(argc, argv);
        // Narrow texts are the locale's encoding: UTF-8 here, whatever the machine runs in.
        std::setlocale(LC_CTYPE, "C.UTF-8");
        watch_ = std::make_unique<ModalWatch>();
        ::testing::UnitTest::GetInstance()->listeners().Append(new ForgetModalHandlers);
    }
    void TearDown() override {
        watch_.reset();
        app_.reset();
        home_.reset();
    }

private:
    std::unique_ptr<vrektest::PrivateHome> home_;
    std::unique_ptr<QApplication> app_;
    std::unique_ptr<ModalWatch> watch_;
};

[[maybe_unused]] const auto* const kQtEnvironment =
    ::testing::AddGlobalTestEnvironment(new QtEnvironment);

} // namespace

WorkFolder::WorkFolder(bool withRunwayFile) {
    if (withRunwayFile) {
        std::filesystem::copy_file(vrektest::SourceDir() / "resources" / "r4.csv", File("r4.csv"));
    }
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

void WriteFile(const std::string& path, const std::string& content) {
    std::ofstream(path, std::ios::binary) << content;
}

std::uint16_t UnusedPort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    bind(fd, reinterpret_cast<sockaddr*>(&address), size);
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
    close(fd);
    return ntohs(address.sin_port);
}

bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

void OnNextModal(std::function<void(QWidget*)> handle) {
    ModalWatch::Instance()->Expect(std::move(handle));
}

} // namespace apptest
