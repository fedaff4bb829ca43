#include "BrowserPage.h"

#include <stdlib.h>

#include <random>
#include <string>

#include "Errors.h"
#include "Format.h"
#include "ReportPage.h"
#include "WindowTexts.h"

namespace lotmend::form {
namespace {

namespace fs = std::filesystem;

// The process's folder for its pages, made on first use: a name that was not there before,
// which only the user may enter.
const fs::path& PagesFolder() {
    static const fs::path folder = [] {
        const fs::path temporary = fs::temp_directory_path();
#ifndef _WIN32
        // Made for the user alone from the start, whatever the umask: in a shared temporary
        // folder no other user gets a moment to put a file or a link in it.
        std::string made = (temporary / "lotmend-pages-XXXXXX").string();
        if (::mkdtemp(made.data()) != nullptr) return fs::path(made);
#else
        // The user's own temporary folder.
        std::random_device entropy;
        for (int attempt = 0; attempt < 100; ++attempt) {
            const fs::path candidate = temporary / ("lotmend-pages-" + std::to_string(entropy()));
            std::error_code error;
            if (!fs::create_directory(candidate, error)) continue;
            fs::permissions(candidate, fs::perms::owner_all, fs::perm_options::replace, error);
            if (!error) return candidate;
        }
#endif
        throw Exception(messages::Format(messages::kPageFolderNotMade, {temporary.u8string()}));
    }();
    return folder;
}

}  // namespace

fs::path WritePageForBrowser(const std::string& page) {
    static int pages = 0;
    const fs::path path = PagesFolder() / ("lotmend-" + std::to_string(++pages) + ".html");
    report::WriteReportPage(path, page);
    return path;
}

}  // namespace lotmend::form
