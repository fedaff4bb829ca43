/*
 * Builds the user-facing texts of lotmend-clean that belong to no single file: the help page, the
 * hint after a usage error, and the lines for a run in a console of its own. Each text is looked
 * up through Translate or TranslatePlural when its function is called, and nothing is kept between
 * calls, so the functions can be called in any order. They only return text; printing it is left
 * to the caller. Some results end in a line break and others do not, so check that before joining
 * them.
 */
#include "HelpText.h"

#include "Format.h"
#include "Messages.h"

using lotmend::messages::Format;
using lotmend::messages::Translate;
using lotmend::messages::TranslatePlural;

// A text a paragraph, so that a translator sees each whole. Lines stay within 79 columns.
std::string HelpText() {
    // The array is not static, so every call translates the paragraphs anew. Each entry must end
    // in its own line break, because the loop below relies on it. In the option list the
    // descriptions start after 23 characters: "      --check FILE..." takes 21 and leaves room for
    // two spaces, while "  -i, --in-place FILE..." takes 24, so its description starts on the next
    // line. The text also restates rules kept elsewhere, such as the refusals that PlanJobs makes
    // for -o, and has to change together with them.
    const char* const paragraphs[] = {
        Translate("Usage: lotmend-clean [OPTIONS] INPUT OUTPUT\n"
                  "  or:  lotmend-clean [OPTIONS] -i FILE...\n"
                  "  or:  lotmend-clean [OPTIONS] -o DIR FILE...\n"
                  "  or:  lotmend-clean [OPTIONS] --check FILE...\n"),
        Translate("Cleans SIMA land-survey files: in every parcel (a D00 line up to the next D99\n"
                  "line) each run of repeated points is cut to its first line, then a last point\n"
                  "that repeats the first one is removed; all other lines are copied unchanged,\n"
                  "and every line ends in CR LF. A parcel that a D00 line or the end of the file\n"
                  "ends before any D99 is written as it stands, with a warning that names it.\n"
                  "NUL bytes that pad the end of a file end its text. A file that is not SIMA\n"
                  "text (UTF-16, or anything but NUL after a NUL byte) is refused as an error\n"
                  "before anything is written. A file is replaced only once its cleaned copy has\n"
                  "been written completely, so a file can be cleaned onto itself.\n"),
        Translate("  INPUT OUTPUT         write the cleaned copy of INPUT to OUTPUT (it may be\n"
                  "                       INPUT); - as INPUT reads standard input, - as OUTPUT\n"
                  "                       writes standard output (the log then goes to standard\n"
                  "                       error)\n"
                  "  -i, --in-place FILE...\n"
                  "                       clean each FILE onto itself; a FILE that is already\n"
                  "                       clean is not written again (\"FILE: unchanged\")\n"
                  "  -o, --output-dir=DIR FILE...\n"
                  "                       write each cleaned FILE into the folder DIR under its\n"
                  "                       own name; refused before anything is written when two\n"
                  "                       FILEs have the same name, or when DIR is a FILE's own\n"
                  "                       folder (use -i for that)\n"
                  "      --check FILE...  write nothing; name each FILE that cleaning would\n"
                  "                       change, and why (lines removed, line breaks made CR LF,\n"
                  "                       text cut at a NUL byte); exit with 1 if any would\n"
                  "                       change, 0 if all are already clean\n"
                  "      --report         for every removed line print\n"
                  "                       FILE:LINE: 画地:NAME: removed TEXT (why), then\n"
                  "                       FILE: N parcels, M lines removed; with --check, what\n"
                  "                       would be removed\n"
                  "      --html=REPORT.html\n"
                  "                       also write one page that shows every FILE's parcels\n"
                  "                       drawn, the points removed from them, their areas\n"
                  "                       before and after, and what looks wrong, by line\n"
                  "  -q, --quiet          no line per parcel; with -i, -o and --check, nothing\n"
                  "                       but errors, warnings, the lines --report asks for,\n"
                  "                       and the files that would change\n"
                  "      --force          with INPUT OUTPUT, replace an OUTPUT that is already\n"
                  "                       there without asking; on Windows, where /Y says the\n"
                  "                       same, it is asked about on the console otherwise,\n"
                  "                       and without one it is refused\n"
                  "  -h, --help           show this text\n"
                  "      --version        show the version\n"
                  "  --                   end of the options: every later argument is a FILE,\n"
                  "                       even one that starts with -\n"),
        Translate("Short options can be given together (-qi), and a value joined to its option\n"
                  "(-oDIR).\n"),
        Translate("The log (one line per parcel, then the closing message) goes to standard\n"
                  "output in UTF-8; with -i, -o and --check each line starts with the file's\n"
                  "name. A file that fails (missing, unreadable, disk full) is named with the\n"
                  "error on standard error, and the other files are still done. On a terminal, a\n"
                  "long run shows its progress on standard error.\n"),
        Translate("Messages are in Japanese for a Japanese user (LC_ALL, LC_MESSAGES or LANG\n"
                  "starting with \"ja\"; on Windows, a Japanese display language), otherwise in\n"
                  "English. The log and the errors of the files are in Japanese in both.\n"),
        Translate("Exit status: 0 when all went well, 1 when any file failed (or, with --check,\n"
                  "would change), 2 for wrong arguments (nothing is written then).\n"),
        Translate("Examples:\n"
                  "  lotmend-clean survey.sim cleaned.sim\n"
                  "  lotmend-clean -q -i *.sim                     clean every file of the folder\n"
                  "  lotmend-clean -q -o cleaned 2023/*.sim 2024/*.sim\n"
                  "  lotmend-clean --check --report *.sim          what would be removed, where\n"
                  "  lotmend-clean - - < survey.sim > cleaned.sim  a filter in a pipeline\n"),
    };
    std::string text;
    for (const char* paragraph : paragraphs) {
        // Each paragraph already ends its last line, so one more break makes an empty line between
        // two: "A\n" and "B\n" become "A\n\nB\n". The test for empty text keeps such a line from
        // appearing above the first paragraph.
        if (!text.empty()) text += '\n';
        text += paragraph;
    }
    return text;
}

// Hands on the pointer from Translate without copying it. The text has no line break at its end,
// unlike HelpText, so whoever prints it has to add one.
const char* TryHelpLine() { return Translate("Try 'lotmend-clean --help' for more information."); }

// The text is a complete block that includes its last line break. That break is part of the string
// to translate, so a translation has to keep it too.
std::string OwnConsoleUsageText() {
    return Translate(
        "lotmend-clean cleans SIMA files (.sim) from the command line.\n"
        "\n"
        "To clean files, drop them onto lotmend-clean.exe in Explorer: each one is cleaned in\n"
        "place.\n"
        "To clean a file with a window, start lotmend.exe.\n"
        "To use it from a command prompt (cmd.exe), run lotmend-clean.exe --help there to read\n"
        "how.\n");
}

// The count is used twice: as a number it selects the singular or plural form, and as text it
// fills the %s. For example, 1 and false give "1 file done; it is clean now.", while 3 and true
// give "3 files done; not every file could be cleaned: see the errors above."
std::string OwnConsoleSummary(std::size_t files, bool failed) {
    const std::string count = std::to_string(files);
    // A failure changes the whole sentence, since the other one says that the files are clean. It
    // does not tell how many failed; it points to the errors, which must therefore have been shown
    // before this summary.
    if (failed)
        return Format(TranslatePlural("%s file done; not every file could be cleaned: see the "
                                      "errors above.",
                                      "%s files done; not every file could be cleaned: see the "
                                      "errors above.",
                                      files),
                      {count}) +
               "\n";
    // Singular and plural are whole sentences because more than the noun differs ("it is" against
    // "each is"). The line break is added after formatting, so it does not depend on the
    // translation.
    return Format(TranslatePlural("%s file done; it is clean now.",
                                  "%s files done; each is clean now.", files),
                  {count}) +
           "\n";
}

// Like TryHelpLine, this has no line break at its end. WaitForEnter shows a prompt exactly as
// given, so with this text the cursor stays on the same line.
const char* PressEnterLine() { return Translate("Press Enter to close this window."); }
