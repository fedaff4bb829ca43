#include "Jobs.h"

#include <map>
#include <set>
#include <utility>

#include "FileIdentity.h"
#include "FileNameKey.h"
#include "Messages.h"
#include "TerminalText.h"

namespace fs = std::filesystem;
using lotmend::messages::Format;
using lotmend::messages::Translate;
using lotmend::presentation::QuotedFileName;

namespace {

// Arguments are UTF-8 on Windows, the system's bytes elsewhere.
fs::path PathOf(const std::string& arg) { return fs::u8path(arg); }

Job InputJob(const std::string& name) {
    Job job;
    job.name = QuotedFileName(name);
    job.standardInput = name == "-";
    job.input = PathOf(name);
    return job;
}

// The output's name in messages is the path's own: as given, or the folder and the name.
Job JobInto(const std::string& name, const fs::path& outputPath) {
    Job job = InputJob(name);
    job.outputPath = outputPath;
    job.outputName = QuotedFileName(outputPath.u8string());
    return job;
}

// -o DIR: each file under its own name in DIR. Two with one name would overwrite each other,
// and a file whose own folder DIR is would be replaced by its copy.
std::vector<Job> IntoFolder(const Options& options, std::string& error) {
    const fs::path folder = fs::u8path(options.outputDir);
    std::error_code ignored;
    if (!fs::is_directory(folder, ignored)) {
        error = Format(Translate("%s: no such folder"), {QuotedFileName(options.outputDir)});
        return {};
    }
    std::vector<Job> jobs;
    std::map<fs::path::string_type, const std::string*> named;
    for (const std::string& file : options.files) {
        const fs::path name = PathOf(file).filename();
        const fs::path outputPath = folder / name;
        const auto [earlier, added] = named.emplace(lotmend::FileNameKey(name), &file);
        if (!added) {
            error = Format(Translate("%1$s and %2$s would both be written to %3$s"),
                           {QuotedFileName(*earlier->second), QuotedFileName(file),
                            QuotedFileName(outputPath.u8string())});
            return {};
        }
        // The same file through any spelling of the folder, a link, or on Windows any case.
        if (fs::equivalent(PathOf(file), outputPath, ignored)) {
            error = Format(Translate("%1$s: the copy would replace the file itself (%2$s is its "
                                     "own folder); use -i to clean it in place"),
                           {QuotedFileName(file), QuotedFileName(options.outputDir)});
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
            // /dev/stdout is standard output by another name: written as "-" is, with the log
            // kept apart on standard error.
            const std::optional<FileIdentity> identity =
                output == "-" ? std::nullopt : IdentityOf(PathOf(output));
            if (output == "-" || (identity && identity == StandardOutputIdentity()))
                job.output = Job::Output::kStandardOutput;
            jobs.push_back(std::move(job));
            break;
        }
        case Options::Mode::kInPlace: {
            jobs.reserve(options.files.size());
            // A file given twice, by any name or link, is cleaned once: cleaned again, it
            // could lose more.
            std::set<FileIdentity> seen;
            for (const std::string& file : options.files) {
                const std::optional<FileIdentity> identity = IdentityOf(PathOf(file));
                if (identity && !seen.insert(*identity).second) continue;
                Job job = JobInto(file, PathOf(file));
                job.leaveUnchanged = true;
                jobs.push_back(std::move(job));
            }
            break;
        }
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
