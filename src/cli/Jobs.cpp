#include "Jobs.h"

#include <map>

#include "FileNameKey.h"

namespace fs = std::filesystem;

namespace {

// Arguments are UTF-8 on Windows, the system's bytes elsewhere.
fs::path PathOf(const std::string& arg) { return fs::u8path(arg); }

Job JobFor(const std::string& name, Job::Output output, fs::path outputPath) {
    return Job{name, name == "-", PathOf(name), output, std::move(outputPath)};
}

// -o DIR: each file under its own name in DIR; two with one name would overwrite each other.
std::vector<Job> IntoFolder(const Options& options, std::string& error) {
    const fs::path folder = fs::u8path(options.outputDir);
    std::error_code ignored;
    if (!fs::is_directory(folder, ignored)) {
        error = options.outputDir + ": no such folder";
        return {};
    }
    std::vector<Job> jobs;
    std::map<fs::path::string_type, const std::string*> named;
    for (const std::string& file : options.files) {
        const fs::path name = PathOf(file).filename();
        const auto [earlier, added] = named.emplace(FileNameKey(name), &file);
        if (!added) {
            error = *earlier->second + " and " + file + " would both be written to " +
                    (folder / name).u8string();
            return {};
        }
        jobs.push_back(JobFor(file, Job::Output::kFile, folder / name));
    }
    return jobs;
}

}  // namespace

std::vector<Job> PlanJobs(const Options& options, std::string& error) {
    std::vector<Job> jobs;
    switch (options.mode) {
        case Options::Mode::kPair: {
            const std::string& output = options.files[1];
            jobs.push_back(JobFor(options.files[0],
                                  output == "-" ? Job::Output::kStandardOutput : Job::Output::kFile,
                                  PathOf(output)));
            break;
        }
        case Options::Mode::kInPlace:
            for (const std::string& file : options.files)
                jobs.push_back(JobFor(file, Job::Output::kFile, PathOf(file)));
            break;
        case Options::Mode::kOutputDir:
            return IntoFolder(options, error);
        case Options::Mode::kCheck:
            for (const std::string& file : options.files)
                jobs.push_back(JobFor(file, Job::Output::kNone, {}));
            break;
    }
    return jobs;
}
