#include "Jobs.h"

#include <map>
#include <utility>

#include "FileNameKey.h"
#include "Messages.h"

namespace fs = std::filesystem;
using lotmend::messages::Format;
using lotmend::messages::Translate;

namespace {

// Arguments are UTF-8 on Windows, the system's bytes elsewhere.
fs::path PathOf(const std::string& arg) { return fs::u8path(arg); }

Job InputJob(const std::string& name) {
    Job job;
    job.name = name;
    job.standardInput = name == "-";
    job.input = PathOf(name);
    return job;
}

// The output's name in messages is the path's own: as given, or the folder and the name.
Job JobInto(const std::string& name, const fs::path& outputPath) {
    Job job = InputJob(name);
    job.outputPath = outputPath;
    job.outputName = outputPath.u8string();
    return job;
}

// -o DIR: each file under its own name in DIR. Two with one name would overwrite each other,
// and a file whose own folder DIR is would be replaced by its copy.
std::vector<Job> IntoFolder(const Options& options, std::string& error) {
    const fs::path folder = fs::u8path(options.outputDir);
    std::error_code ignored;
    if (!fs::is_directory(folder, ignored)) {
        error = Format(Translate("%s: no such folder"), {options.outputDir});
        return {};
    }
    std::vector<Job> jobs;
    std::map<fs::path::string_type, const std::string*> named;
    for (const std::string& file : options.files) {
        const fs::path name = PathOf(file).filename();
        const fs::path outputPath = folder / name;
        const auto [earlier, added] = named.emplace(FileNameKey(name), &file);
        if (!added) {
            error = Format(Translate("%1$s and %2$s would both be written to %3$s"),
                           {*earlier->second, file, outputPath.u8string()});
            return {};
        }
        // The same file through any spelling of the folder, a link, or on Windows any case.
        if (fs::equivalent(PathOf(file), outputPath, ignored)) {
            error = Format(Translate("%1$s: the copy would replace the file itself (%2$s is its "
                                     "own folder); use -i to clean it in place"),
                           {file, options.outputDir});
            return {};
        }
        jobs.push_back(JobInto(file, outputPath));
    }
    return jobs;
}

}  // namespace

std::vector<Job> PlanJobs(const Options& options, std::string& error) {
    std::vector<Job> jobs;
    switch (options.mode) {
        case Options::Mode::kPair: {
            const std::string& output = options.files[1];
            Job job = JobInto(options.files[0], PathOf(output));
            if (output == "-") job.output = Job::Output::kStandardOutput;
            jobs.push_back(std::move(job));
            break;
        }
        case Options::Mode::kInPlace:
            jobs.reserve(options.files.size());
            for (const std::string& file : options.files) {
                Job job = JobInto(file, PathOf(file));
                job.leaveUnchanged = true;
                jobs.push_back(std::move(job));
            }
            break;
        case Options::Mode::kOutputDir:
            return IntoFolder(options, error);
        case Options::Mode::kCheck:
            jobs.reserve(options.files.size());
            for (const std::string& file : options.files) {
                Job job = InputJob(file);
                job.output = Job::Output::kNone;
                jobs.push_back(std::move(job));
            }
            break;
    }
    return jobs;
}
