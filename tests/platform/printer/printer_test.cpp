// The printer ports: a file to append to, a command fed on its standard
// input, the default of LPT1 and a port that leads nowhere.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>

#include <string>

#include "platform/printer/printer.h"
#include "support/temp_dir.h"

namespace {

class Printer : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* v : {"TS_LPT1", "TS_LPT2", "TS_LPT3", "TS_COM1"})
            ::unsetenv(v);
        const char* p = std::getenv("PATH");
        path_ = p != nullptr ? p : "";
        // No lp of the host's: only what the test puts in its own directory.
        ::setenv("PATH", dir_.Host("bin").c_str(), 1);
    }
    void TearDown() override { ::setenv("PATH", path_.c_str(), 1); }
    std::string Env(const std::string& relative) const { return dir_.Host(relative).string(); }

    TempDir dir_{"printer"};
    std::string path_;
};

TEST_F(Printer, AFileTargetTakesTheTextAppended) {
    ::setenv("TS_LPT2", Env("print.txt").c_str(), 1);
    EXPECT_EQ(printer::Print("lpt2:", "first\r\n"), 0);
    EXPECT_EQ(printer::Print("LPT2", "second\r\n"), 0);
    EXPECT_EQ(dir_.Read("print.txt"), "first\r\nsecond\r\n");
}

TEST_F(Printer, ACommandTargetReadsTheTextOnItsInput) {
    const std::string command = "|cat > '" + Env("out.txt") + "'";
    ::setenv("TS_LPT3", command.c_str(), 1);
    ::setenv("PATH", "/usr/bin:/bin", 1);
    std::string big(300000, 'x'); // more than a pipe holds
    EXPECT_EQ(printer::Print("LPT3", big), 0);
    EXPECT_EQ(dir_.Read("out.txt"), big);
}

TEST_F(Printer, FailuresAndPortsThatLeadNowhere) {
    struct Case {
        const char* variable;
        const char* value; // null: unset
        const char* port;
        int expected;
    };
    const std::string missingDir = Env("no/such/dir/p.txt");
    const Case cases[] = {
        {"TS_LPT1", nullptr, "LPT1", printer::NotSetUp}, // no lp on the PATH
        {"TS_LPT2", nullptr, "LPT2", printer::NotSetUp},
        {"TS_LPT1", "|exit 3", "LPT1", 160},                 // the command failed
        {"TS_LPT1", "|", "LPT1", printer::NotSetUp},         // no command
        {"TS_LPT1", missingDir.c_str(), "LPT1", 3},          // a file that cannot be made
        {"TS_LPT1", "/dev/null", "LPT4", printer::NotSetUp}, // no such port
        {"TS_LPT1", "/dev/null", "PRN", printer::NotSetUp},
    };
    for (const Case& c : cases) {
        if (c.value != nullptr)
            ::setenv(c.variable, c.value, 1);
        else
            ::unsetenv(c.variable);
        EXPECT_EQ(printer::Print(c.port, "text"), c.expected)
            << c.port << " " << (c.value ? c.value : "");
        ::unsetenv(c.variable);
    }
}

TEST_F(Printer, Lpt1IsLpWhenOneIsInstalled) {
    dir_.Write("bin/lp", "#!/bin/sh\ncat > \"$(dirname \"$0\")/../lp.out\"\n");
    ::chmod(dir_.Host("bin/lp").c_str(), 0755);
    const printer::Target t = printer::Resolve("LPT1");
    EXPECT_EQ(t.Kind, printer::TargetCommand);
    EXPECT_EQ(t.Where, "lp");
    ::setenv("PATH", (Env("bin") + ":/usr/bin:/bin").c_str(), 1);
    EXPECT_EQ(printer::Print("LPT1", "page"), 0);
    EXPECT_EQ(dir_.Read("lp.out"), "page");
    EXPECT_EQ(printer::Resolve("LPT2").Kind, printer::TargetNone);
}

TEST_F(Printer, ASerialPortPrinterIsNamedByItsDevice) {
    ::setenv("TS_COM1", Env("com1.txt").c_str(), 1);
    EXPECT_EQ(printer::Print("COM1", "serial"), 0);
    EXPECT_EQ(dir_.Read("com1.txt"), "serial");
}

} // namespace
