// Files that are no library for this machine get a message in plain words
// after "an error occured while loading <file>", in place of the loader's own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "fault_fixture.h"

namespace colonyx::faults {
namespace {

namespace fs = std::filesystem;

// One unloadable file: a label for the trace, its path, the expected plain-words text, and whether
// that text is exact.
struct LoadRow {
    const char* name;
    // A std::string, because most paths are built at run time in the fixture's directory.
    std::string path;
    const char* says;  // the text after the blank line, or a part of it
    bool whole;        // `says` is the whole text
};

class LoadFailure : public ::testing::Test {
protected:
    // The process id keeps runs in parallel from sharing a directory; create_directories does not
    // fail if it already exists.
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("colonyx-load-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    // Removes every file that write and otherMachine put there.
    void TearDown() override { fs::remove_all(dir_); }

    std::string write(const std::string& name, const std::string& bytes) {
        const fs::path p = dir_ / name;
        // The unnamed stream is closed at the end of this statement, so the file is complete
        // before anything loads it.
        std::ofstream(p, std::ios::binary) << bytes;
        return p.string();
    }
    // A real x86-64 plug-in whose header claims another processor (AArch64).
    std::string otherMachine() {
        std::ifstream in(std::string(COLONYX_TEST_PLUGIN_DIR) + "/walker.so", std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // ELF's e_machine is a two-byte little-endian field at offset 18, so byte 19 is cleared to
        // make the whole field 183.
        bytes[18] = static_cast<char>(183);  // e_machine = EM_AARCH64
        bytes[19] = 0;
        return write("arm64.so", bytes);
    }

    fs::path dir_;
};

TEST_F(LoadFailure, SaysWhatTheFileIs) {
    const std::string plugins = COLONYX_TEST_PLUGIN_DIR;
    // The rows are built in the test body, after SetUp, so write and otherMachine find dir_
    // already created.
    const LoadRow rows[] = {
        {"not ELF", write("text.so", "this is a text file, not a library\n"),
         "The file is not a shared library (no ELF header); build the plug-in as a Linux x86-64 .so.", true},
        {"empty", write("empty.so", ""), "The file is empty, not a plug-in library.", true},
        {"too short", write("short.so", std::string("\x7f" "ELF\x02\x01\x01", 7)),
         "The file is too short to be a shared library; it may have been cut off while copying.", true},
        {"32-bit", plugins + "/library32.so",
         "The file is a 32-bit library; this program needs a 64-bit (x86-64) plug-in: build it without -m32.", true},
        {"other processor", otherMachine(),
         "The file is a library for another kind of processor (64-bit ARM); this program needs an x86-64 plug-in.",
         true},
        {"missing file", (dir_ / "nothing-here.so").string(), "The file does not exist or cannot be read.", true},
        {"missing dependency", plugins + "/missing_dependency.so",
         "libcx_missing_dependency.so: cannot open shared object file: No such file or directory\n\nThe plug-in "
         "needs the library libcx_missing_dependency.so, which was not found.",
         false},
    };
    // A fresh world for each row keeps the slots of one row out of the next.
    for (const LoadRow& row : rows) {
        SCOPED_TRACE(row.name);
        World w(1);
        std::vector<std::string> messages;
        // The bad file comes first and the walker second, which shows the failure leaves slot 0
        // empty and the flow goes on.
        RunLoadFlow(w, {PluginAtPath(row.path), FaultPlugin("walker.so")},
                    [&](const std::string& m) { messages.push_back(m); });
        // Exactly one message, for the bad file; the walker loads without one.
        ASSERT_EQ(messages.size(), 1u);
        // The head ends in a blank line; the plain-words text follows it.
        const std::string head = "an error occured while loading " + row.path + "\n\n";
        ASSERT_EQ(messages[0].rfind(head, 0), 0u) << messages[0];
        const std::string text = messages[0].substr(head.size());
        // The missing-dependency text starts with the loader's own message, so only its
        // plain-words part is searched for.
        if (row.whole) {
            EXPECT_EQ(text, row.says);
        } else {
            EXPECT_NE(text.find(row.says), std::string::npos) << text;
        }
        EXPECT_EQ(w.AISlots[0].Handle, nullptr);
        EXPECT_NE(w.AISlots[1].Handle, nullptr) << "the next file goes into the next slot";
        // The walker alone still lets the flow start the match, leaving StepCount at 1.
        EXPECT_EQ(w.StepCount, 1);
    }
}

}  // namespace
}  // namespace colonyx::faults
