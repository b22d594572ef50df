// Parsing of colonyx-match's command line, without running anything. Usage
// errors as the user sees them (message, usage, status 2) are covered in
// match_cli_test.cpp against the real program.

#include <gtest/gtest.h>

#include <limits>

#include "match_options.h"

namespace colonyx::match {
namespace {

// Runs the parser and returns the options. A usage error is recorded as a test failure with its
// message, and default options are returned so that the caller's checks fail on values rather than
// on a null pointer.
MatchOptions parseOk(const std::vector<std::string>& args) {
    const ParseResult parsed = ParseArguments(args);
    if (const auto* error = std::get_if<UsageError>(&parsed)) ADD_FAILURE() << "usage error: " << error->message;
    const auto* options = std::get_if<MatchOptions>(&parsed);
    return options ? *options : MatchOptions{};
}

TEST(MatchOptions, DefaultsWithOnlyPlugins) {
    const MatchOptions o = parseOk({"a.so", "b.so"});
    EXPECT_EQ(o.steps, 1000);
    EXPECT_FALSE(o.seed.has_value());
    EXPECT_FALSE(o.log);
    EXPECT_FALSE(o.json);
    EXPECT_EQ(o.every, 0);
    EXPECT_EQ(o.turnLimit, DefaultTurnLimit);
    EXPECT_EQ(o.plugins, (std::vector<std::string>{"a.so", "b.so"}));
}

TEST(MatchOptions, ValuesInBothFormsAndPluginsInAnyPosition) {
    // Mixes both value forms (a separate argument and one after '='), puts plug-ins before,
    // between and after options, and uses '--' so that the next argument is taken as a plug-in
    // although it starts with dashes. The seed is the largest uint64, 18446744073709551615.
    const MatchOptions o = parseOk({"first.so", "--steps", "2000", "--seed=18446744073709551615", "second.so",
                                    "--log", "--every=250", "--json", "--turn-limit", "50", "--", "--odd.so"});
    EXPECT_EQ(o.steps, 2000);
    EXPECT_EQ(o.seed, std::numeric_limits<uint64_t>::max());
    EXPECT_TRUE(o.log);
    EXPECT_TRUE(o.json);
    EXPECT_EQ(o.every, 250);
    EXPECT_EQ(o.turnLimit, std::chrono::milliseconds(50));
    EXPECT_EQ(o.plugins, (std::vector<std::string>{"first.so", "second.so", "--odd.so"}));
}

TEST(MatchOptions, EdgeValuesAccepted) {
    EXPECT_EQ(parseOk({"--steps", "1", "a.so"}).steps, 1);
    // 2147483647 is the int32 maximum; the rejected rows below show that 2147483648 is refused.
    EXPECT_EQ(parseOk({"--steps", "2147483647", "a.so"}).steps, std::numeric_limits<int32_t>::max());
    EXPECT_EQ(parseOk({"--seed", "0", "a.so"}).seed, 0u);
    EXPECT_EQ(parseOk({"--steps", "5", "--steps", "7", "a.so"}).steps, 7);  // the last one counts
    EXPECT_EQ(parseOk(std::vector<std::string>(12, "a.so")).plugins.size(), 12u);
}

TEST(MatchOptions, HelpAndVersionWinOverPlugins) {
    // --help is honoured even after a plug-in has been named, and -h and --version need no plug-in
    // at all.
    EXPECT_TRUE(std::holds_alternative<ShowHelp>(ParseArguments({"a.so", "--help"})));
    EXPECT_TRUE(std::holds_alternative<ShowHelp>(ParseArguments({"-h"})));
    EXPECT_TRUE(std::holds_alternative<ShowVersion>(ParseArguments({"--version"})));
}

TEST(MatchOptions, RejectedValues) {
    // Each row pairs arguments with a fragment the message must contain; the fragments pin the
    // wording, such as the quoted bad value or the option suggested for a single-dash typo.
    struct Row {
        const char* name;
        std::vector<std::string> args;
        const char* messagePart;
    };
    const Row rows[] = {
        {"steps with a sign", {"--steps", "+5", "a.so"}, "--steps needs a whole number from 1"},
        {"steps past int32", {"--steps", "2147483648", "a.so"}, "--steps needs a whole number from 1"},
        {"steps with a blank", {"--steps", "5 ", "a.so"}, "not '5 '"},
        {"seed past uint64", {"--seed", "18446744073709551616", "a.so"}, "--seed needs a whole number from 0"},
        {"seed in hex", {"--seed", "0x10", "a.so"}, "--seed needs a whole number"},
        {"every empty", {"--every=", "a.so"}, "--every needs a whole number"},
        {"flag with a value", {"--json=yes", "a.so"}, "--json takes no value"},
        {"value missing at the end", {"a.so", "--seed"}, "--seed needs a value"},
        {"single dash typo", {"-steps", "5", "a.so"}, "did you mean '--steps'?"},
        {"far from any option", {"--frobnicate", "a.so"}, "see --help"},
    };
    // Every row must yield a UsageError whose message contains the row's fragment and has no line
    // break; SCOPED_TRACE names the row that failed.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const ParseResult parsed = ParseArguments(row.args);
        const auto* error = std::get_if<UsageError>(&parsed);
        ASSERT_NE(error, nullptr);
        EXPECT_NE(error->message.find(row.messagePart), std::string::npos) << error->message;
        EXPECT_EQ(error->message.find('\n'), std::string::npos) << "one line only";
    }
}

}  // namespace
}  // namespace colonyx::match
