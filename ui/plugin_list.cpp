/*
 * Collects the plug-in file names of a folder and sorts them for display.
 */
#include "plugin_list.h"

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <system_error>

#include <QString>

#include "text_decode.h"

namespace colonyx {

namespace {

bool isPluginName(std::string_view name) {
    const std::string_view suffix(PluginSuffix);
    // Names starting with '.' are left out, and a name made of the suffix alone is too short to
    // count.
    return !name.empty() && name.front() != '.' && name.size() > suffix.size() &&
           name.substr(name.size() - suffix.size()) == suffix;
}

}  // namespace

std::vector<std::string> ListPluginFiles(const std::string& folder) {
    namespace fs = std::filesystem;
    std::vector<std::string> names;
    std::error_code error;
    // Any error ends the scan quietly: an unreadable folder gives an empty list, and a failure
    // midway keeps the names found so far.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::string name = it->path().filename().string();
        std::error_code statError;
        // When a file's type cannot be read, is_regular_file reports false, so that entry is
        // skipped.
        if (isPluginName(name) && it->is_regular_file(statError)) names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        const int byCase = QString::compare(DecodeText(a), DecodeText(b), Qt::CaseInsensitive);
        // Decoded names are compared without regard to case, and ties fall back to byte order, so
        // names that differ only in case still get a fixed order.
        return byCase != 0 ? byCase < 0 : a < b;
    });
    return names;
}

}  // namespace colonyx
