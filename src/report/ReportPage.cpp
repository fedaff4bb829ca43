#include "ReportPage.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>

#include "Html.h"
#include "Format.h"
#include "Messages.h"
#include "OutputFile.h"

namespace lotmend::report {
namespace {

using messages::Format;
using messages::Translate;
using messages::TranslatePlural;
using survey::Corner;
using survey::Diagnostic;
using survey::Match;
using survey::Parcel;
using survey::Position;
using survey::Problem;
using survey::Removal;
using survey::Survey;

// The drawing's size in its own units, which are about a pixel on screen: A4's width less
// its margins, and a height that keeps it on one page.
constexpr double kWidth = 700;
constexpr double kMostHeight = 900;
constexpr double kMargin = 24;
constexpr double kScaleBarRoom = 30;
// How far from its corner a removed point's mark stands, toward the middle of its parcel:
// a corner shared by neighbours then shows each parcel's mark inside that parcel.
constexpr double kMarkInset = 7;
// Beyond this many parcels the drawing is drawn without smoothing, and the table of parcels
// comes in tables of this many rows that the browser lays out only when they are scrolled
// to: 10,000 parcels then open in about half the time (bench/report_page.sh).
constexpr std::size_t kManyParcels = 2000;
constexpr std::size_t kRowsPerTable = 200;

constexpr char kStyle[] = R"(
@page { size: A4; margin: 12mm; }
* { -webkit-print-color-adjust: exact; print-color-adjust: exact; }
body { font-family: "IPAPGothic", "Meiryo", "Yu Gothic", sans-serif; font-size: 10pt;
  color: #111; margin: 12px auto; max-width: 186mm; }
h1 { font-size: 15pt; margin: 0 0 8px; }
h2 { font-size: 12pt; margin: 18px 0 4px; border-bottom: 1px solid #999; word-break: break-all; }
h3 { font-size: 10.5pt; margin: 12px 0 4px; }
section.file + section.file { break-before: page; }
p.summary { margin: 2px 0 8px; }
p.error { color: #b00020; }
figure { margin: 0; break-inside: avoid; }
svg.drawing { display: block; width: 100%; height: auto; max-height: 250mm; border: 1px solid #bbb;
  background: #fff; }
svg.drawing .parcel { fill: #e8f0f8; fill-opacity: 0.75; stroke: #1f4e79; stroke-width: 1.2;
  stroke-linejoin: round; }
svg.drawing .parcel.flagged { fill: #fdeaea; stroke: #c00000; stroke-width: 1.6;
  stroke-dasharray: 5 3; }
svg.drawing .label { font-size: 9px; fill: #222; text-anchor: middle; dominant-baseline: middle; }
svg.drawing .closing { fill: #e8590c; stroke: #fff; stroke-width: 0.8; }
svg.drawing .repeat { fill: #7048e8; stroke: #fff; stroke-width: 0.8; }
svg.drawing .bar { stroke: #111; stroke-width: 1.5; fill: none; }
svg.drawing .bar-text, svg.drawing .north { font-size: 10px; fill: #111; }
svg.drawing .north { text-anchor: middle; font-weight: bold; }
svg.drawing .north-head { fill: #111; }
svg.drawing .empty { font-size: 12px; fill: #666; }
figcaption { font-size: 8.5pt; margin: 4px 0 8px; color: #333; }
figcaption span.key { display: inline-block; width: 12px; height: 9px; margin: 0 3px 0 10px;
  vertical-align: -1px; }
.key.outline { background: #e8f0f8; border: 1.5px solid #1f4e79; }
.key.flagged { background: #fdeaea; border: 1.5px dashed #c00000; }
.key.closing { background: #e8590c; border-radius: 50%; width: 9px; }
.key.repeat { background: #7048e8; width: 9px; }
table { border-collapse: collapse; width: 100%; font-size: 9pt; }
table.parcels { table-layout: fixed; content-visibility: auto;
  contain-intrinsic-size: auto 4000px; }
table.parcels + table.parcels { margin-top: -1px; }
col.name { width: 17%; } col.points { width: 15%; } col.area { width: 24%; }
thead { display: table-header-group; }
tbody, tr { break-inside: avoid; }
th, td { border: 1px solid #bbb; padding: 2px 5px; text-align: left; vertical-align: top; }
th { background: #eef1f5; }
td.number { text-align: right; white-space: nowrap; font-variant-numeric: tabular-nums; }
td.changed { color: #b00020; font-weight: bold; }
td.removed { overflow-wrap: anywhere; }
code { font-family: "IPAGothic", monospace; font-size: 8.5pt; white-space: pre-wrap; }
)";

std::string Count(std::size_t count) { return std::to_string(count); }

// The 地番, or the parcel's number when it has no name.
void AppendParcelLabel(std::string& html, const Parcel& parcel) {
    if (!parcel.name.empty())
        AppendCp932AsHtml(html, parcel.name);
    else if (!parcel.number.empty())
        AppendCp932AsHtml(html, "(" + parcel.number + ")");
    else
        html += "-";
}

std::string LineText(std::size_t line) { return Format(Translate("line %s"), {Count(line)}); }

std::string ProblemText(const Diagnostic& diagnostic) {
    const std::string other = Count(diagnostic.otherLine);
    switch (diagnostic.problem) {
        case Problem::kUnknownPoint:
            return Translate("B01 names no A01 point");
        case Problem::kNumberOnly:
            return Format(Translate("point found by its number alone (A01 on line %s)"), {other});
        case Problem::kNameOnly:
            return Format(Translate("point found by its name alone (A01 on line %s)"), {other});
        case Problem::kTooFewPoints:
            return Translate("fewer than 3 distinct points");
        case Problem::kSamePosition:
            return Format(Translate("same coordinates as the point on line %s"), {other});
        case Problem::kEqualOnceTrimmed:
            return Format(Translate("equal to line %s once spaces are trimmed: cleaning keeps "
                                    "both, readers see a doubled corner"),
                          {other});
        case Problem::kNoParcelEnd:
            return Translate("no D99: the parcel is written as it stands");
        case Problem::kBadCoordinates:
            return Translate("X or Y is not a number: no point");
    }
    return {};
}

// Where positions go on the drawing: north up, east to the right, one scale for both.
class Frame {
public:
    explicit Frame(const Survey& survey) {
        double minX = kInf, maxX = -kInf, maxY = -kInf;
        const auto take = [&](const Position& at) {
            minX = std::min(minX, at.x);
            maxX = std::max(maxX, at.x);
            minY_ = std::min(minY_, at.y);
            maxY = std::max(maxY, at.y);
        };
        for (const Parcel& parcel : survey.parcels)
            for (const Corner& corner : parcel.corners)
                if (corner.match != Match::kNone) take(survey.points[corner.point].at);
        // No parcel to draw: the points alone show where the survey lies.
        if (minX == kInf)
            for (const survey::Point& point : survey.points) take(point.at);
        empty_ = minX == kInf;
        if (empty_) return;
        maxX_ = maxX;
        const double north = maxX - minX, east = maxY - minY_;
        const double across = kWidth - 2 * kMargin, down = kMostHeight - 2 * kMargin;
        if (east > 0) scale_ = across / east;
        if (north > 0) scale_ = std::min(east > 0 ? scale_ : kInf, down / north);
        if (!(scale_ < kInf)) scale_ = 1;
        left_ = kMargin + (across - east * scale_) / 2;
        height_ = north * scale_ + 2 * kMargin + kScaleBarRoom;
    }

    bool Empty() const { return empty_; }
    double Height() const { return height_; }
    double Scale() const { return scale_; }
    double Across(const Position& at) const { return left_ + (at.y - minY_) * scale_; }
    double Down(const Position& at) const { return kMargin + (maxX_ - at.x) * scale_; }

private:
    static constexpr double kInf = std::numeric_limits<double>::infinity();
    double minY_ = kInf;
    double maxX_ = 0;
    double scale_ = kInf;
    double left_ = kMargin;
    double height_ = 120;
    bool empty_ = true;
};

struct Spot {
    double across, down;
};

void AppendSpot(std::string& html, const Spot& spot) {
    html += Decimal(spot.across);
    html += ',';
    html += Decimal(spot.down);
}

// 1, 2 or 5 times a power of ten, of metres, that fits `most` metres.
double RoundLength(double most) {
    const double power = std::pow(10.0, std::floor(std::log10(most)));
    for (const double step : {5.0, 2.0, 1.0})
        if (step * power <= most) return step * power;
    return power;
}

std::string MetresText(double metres) {
    std::string text = Decimal(metres);
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    return Format(Translate("%s m"), {text});
}

void AppendScaleBar(std::string& html, const Frame& frame) {
    const double metres = RoundLength((kWidth - 2 * kMargin) / 4 / frame.Scale());
    const double length = metres * frame.Scale();
    const double down = frame.Height() - kScaleBarRoom / 2 - 4;
    const std::string left = Decimal(kMargin), right = Decimal(kMargin + length);
    const std::string top = Decimal(down - 4), base = Decimal(down);
    html += "<path class=\"bar\" d=\"M" + left + "," + top + " L" + left + "," + base + " L" +
            right + "," + base + " L" + right + "," + top + "\"/>";
    html += "<text class=\"bar-text\" x=\"" + Decimal(kMargin + length + 6) + "\" y=\"" +
            Decimal(down + 3) + "\">";
    AppendHtmlText(html, MetresText(metres));
    html += "</text>";
}

void AppendNorthArrow(std::string& html) {
    const double across = kWidth - kMargin / 2 - 6, top = 10;
    const std::string x = Decimal(across);
    html += "<path class=\"bar\" d=\"M" + x + "," + Decimal(top + 34) + " L" + x + "," +
            Decimal(top + 12) + "\"/>";
    html += "<polygon class=\"north-head\" points=\"" + x + "," + Decimal(top + 8) + " " +
            Decimal(across - 4) + "," + Decimal(top + 16) + " " + Decimal(across + 4) + "," +
            Decimal(top + 16) + "\"/>";
    html += "<text class=\"north\" x=\"" + x + "\" y=\"" + Decimal(top + 4) + "\">N</text>";
}

void AppendDrawing(std::string& html, const Survey& survey, const std::vector<bool>& flagged) {
    const Frame frame(survey);
    html += "<figure><svg class=\"drawing\" xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " +
            Decimal(kWidth) + " " + Decimal(frame.Height()) + "\" role=\"img\"";
    if (survey.parcels.size() > kManyParcels) html += " shape-rendering=\"optimizeSpeed\"";
    html += ">";
    if (frame.Empty()) {
        html +=
            "<text class=\"empty\" x=\"" + Decimal(kMargin) + "\" y=\"" + Decimal(kMargin) + "\">";
        AppendHtmlText(html, Translate("No points with coordinates."));
        html += "</text>";
    }
    std::string marks, labels;
    for (std::size_t i = 0; i < survey.parcels.size(); ++i) {
        const Parcel& parcel = survey.parcels[i];
        std::vector<Spot> ring;
        for (const Position& at : survey::Outline(survey, parcel, true))
            ring.push_back({frame.Across(at), frame.Down(at)});
        html += flagged[i] ? "<polygon class=\"parcel flagged\" points=\""
                           : "<polygon class=\"parcel\" points=\"";
        for (std::size_t k = 0; k < ring.size(); ++k) {
            if (k > 0) html += ' ';
            AppendSpot(html, ring[k]);
        }
        html += "\"><title>";
        AppendParcelLabel(html, parcel);
        html += "</title></polygon>";
        if (ring.empty()) continue;
        Spot middle{0, 0}, low{ring[0]}, high{ring[0]};
        for (const Spot& spot : ring) {
            middle.across += spot.across / ring.size();
            middle.down += spot.down / ring.size();
            low = {std::min(low.across, spot.across), std::min(low.down, spot.down)};
            high = {std::max(high.across, spot.across), std::max(high.down, spot.down)};
        }
        // The label's size follows its parcel's, so that small parcels stay readable when
        // the drawing is zoomed.
        const double size =
            std::clamp(std::min(high.across - low.across, high.down - low.down) / 3, 2.0, 11.0);
        labels += "<text class=\"label\" x=\"" + Decimal(middle.across) + "\" y=\"" +
                  Decimal(middle.down) + "\" font-size=\"" + Decimal(size) + "\">";
        AppendParcelLabel(labels, parcel);
        labels += "</text>";
        for (const Corner& corner : parcel.corners) {
            if (corner.removal == Removal::kKept || corner.match == Match::kNone) continue;
            const Position& at = survey.points[corner.point].at;
            Spot spot{frame.Across(at), frame.Down(at)};
            const double toward = std::hypot(middle.across - spot.across, middle.down - spot.down);
            if (toward > 0) {
                const double inset = std::min(kMarkInset, toward * 0.4) / toward;
                spot.across += (middle.across - spot.across) * inset;
                spot.down += (middle.down - spot.down) * inset;
            }
            if (corner.removal == Removal::kClosingPoint) {
                marks += "<circle class=\"closing\" cx=\"" + Decimal(spot.across) + "\" cy=\"" +
                         Decimal(spot.down) + "\" r=\"3.5\">";
            } else {
                marks += "<rect class=\"repeat\" x=\"" + Decimal(spot.across - 3.25) + "\" y=\"" +
                         Decimal(spot.down - 3.25) + "\" width=\"6.5\" height=\"6.5\">";
            }
            marks += "<title>";
            AppendHtmlText(marks, LineText(corner.line));
            marks += "</title>";
            marks += corner.removal == Removal::kClosingPoint ? "</circle>" : "</rect>";
        }
    }
    html += labels;
    html += marks;
    if (!frame.Empty()) {
        AppendScaleBar(html, frame);
        AppendNorthArrow(html);
    }
    html += "</svg><figcaption>";
    const auto key = [&](const char* kind, const char* text) {
        html += "<span class=\"key ";
        html += kind;
        html += "\"></span>";
        AppendHtmlText(html, text);
    };
    key("outline", Translate("parcel after cleaning"));
    key("flagged", Translate("parcel with a diagnostic"));
    key("closing", Translate("removed closing point"));
    key("repeat", Translate("removed repeated line"));
    html += "</figcaption></figure>";
}

std::string ReasonText(const Parcel& parcel, const survey::RemovedLine& line) {
    if (line.why == Removal::kClosingPoint)
        return Format(Translate("closing point: repeats line %s"), {Count(parcel.line + 1)});
    return Translate("repeats the line before");
}

// A table's row of headings.
void AppendHeadings(std::string& html, std::initializer_list<const char*> headings) {
    html += "<thead><tr>";
    for (const char* heading : headings) {
        html += "<th>";
        AppendHtmlText(html, heading);
        html += "</th>";
    }
    html += "</tr></thead>";
}

void AppendParcelTable(std::string& html, const Survey& survey) {
    const std::string table =
        "<table class=\"parcels\"><colgroup><col class=\"name\"><col class=\"points\">"
        "<col class=\"area\"><col></colgroup>";
    html += table;
    AppendHeadings(html, {Translate("Parcel"), Translate("Points before → after"),
                          Translate("Area before → after (m²)"), Translate("Removed lines")});
    for (std::size_t i = 0; i < survey.parcels.size(); ++i) {
        const Parcel& parcel = survey.parcels[i];
        if (i > 0 && i % kRowsPerTable == 0 && survey.parcels.size() > kManyParcels)
            html += "</table>" + table;
        std::size_t kept = 0;
        for (const Corner& corner : parcel.corners) kept += corner.removal == Removal::kKept;
        const std::string before = Decimal(survey::Area(survey::Outline(survey, parcel, false)));
        const std::string after = Decimal(survey::Area(survey::Outline(survey, parcel, true)));
        html += "<tbody><tr><td>";
        AppendParcelLabel(html, parcel);
        html += "</td><td class=\"number\">" + Count(parcel.corners.size()) + " → " + Count(kept) +
                "</td><td class=\"number" + std::string(before != after ? " changed" : "") + "\">" +
                before + " → " + after + "</td><td class=\"removed\">";
        for (const survey::RemovedLine& line : parcel.removed) {
            html += "<div>";
            AppendHtmlText(html, LineText(line.line));
            html += ": <code>";
            AppendCp932AsHtml(html, line.text);
            html += "</code> ";
            AppendHtmlText(html, ReasonText(parcel, line));
            html += "</div>";
        }
        html += "</td></tr></tbody>";
    }
    html += "</table>";
}

void AppendDiagnostics(std::string& html, const Survey& survey) {
    html += "<h3>";
    AppendHtmlText(html, Translate("Diagnostics"));
    html += "</h3>";
    if (survey.diagnostics.empty()) {
        html += "<p>";
        AppendHtmlText(html, Translate("None."));
        html += "</p>";
        return;
    }
    html += "<table class=\"diagnostics\">";
    AppendHeadings(html, {Translate("Line"), Translate("Parcel"), Translate("Finding")});
    html += "<tbody>";
    for (const Diagnostic& diagnostic : survey.diagnostics) {
        html += "<tr><td class=\"number\">" + Count(diagnostic.line) + "</td><td>";
        if (diagnostic.parcel) AppendParcelLabel(html, survey.parcels[*diagnostic.parcel]);
        html += "</td><td>";
        AppendHtmlText(html, ProblemText(diagnostic));
        html += "</td></tr>";
    }
    html += "</tbody></table>";
}

std::string SummaryText(const Survey& survey) {
    std::size_t removed = 0, changed = 0;
    for (const Parcel& parcel : survey.parcels) {
        removed += parcel.removed.size();
        changed += !parcel.removed.empty();
    }
    const std::size_t parcels = survey.parcels.size(), diagnostics = survey.diagnostics.size();
    // TRANSLATORS: a file's counts: parcels, lines removed, parcels changed, diagnostics.
    return Format(
        Translate("%1$s, %2$s, %3$s, %4$s"),
        {Format(TranslatePlural("%s parcel", "%s parcels", parcels), {Count(parcels)}),
         Format(TranslatePlural("%s line removed", "%s lines removed", removed), {Count(removed)}),
         Format(TranslatePlural("%s parcel changed", "%s parcels changed", changed),
                {Count(changed)}),
         Format(TranslatePlural("%s diagnostic", "%s diagnostics", diagnostics),
                {Count(diagnostics)})});
}

void AppendFile(std::string& html, const SurveyFile& file) {
    html += "<section class=\"file\"><h2>";
    AppendHtmlText(html, file.name);
    html += "</h2>";
    if (!file.survey) {
        html += "<p class=\"error\">";
        AppendHtmlText(html, Format(Translate("not read: %s"), {file.error}));
        html += "</p></section>";
        return;
    }
    const Survey& survey = *file.survey;
    html += "<p class=\"summary\">";
    AppendHtmlText(html, SummaryText(survey));
    html += "</p>";
    std::vector<bool> flagged(survey.parcels.size(), false);
    for (const Diagnostic& diagnostic : survey.diagnostics)
        if (diagnostic.parcel) flagged[*diagnostic.parcel] = true;
    AppendDrawing(html, survey, flagged);
    AppendParcelTable(html, survey);
    AppendDiagnostics(html, survey);
    html += "</section>";
}

}  // namespace

std::string ReportPage(const std::vector<SurveyFile>& files) {
    std::string html = "<!DOCTYPE html>\n<html lang=\"";
    // TRANSLATORS: the language of the page, as HTML names it.
    AppendHtmlText(html, Translate("en"));
    html += "\"><head><meta charset=\"utf-8\"><title>";
    const std::string title = Translate("Lotmend: what cleaning removed");
    AppendHtmlText(html, title);
    html += "</title><style>";
    html += kStyle;
    html += "</style></head><body><h1>";
    AppendHtmlText(html, title);
    html += "</h1>\n";
    for (const SurveyFile& file : files) {
        AppendFile(html, file);
        html += "\n";
    }
    html += "</body></html>\n";
    return html;
}

void WriteReportPage(const std::filesystem::path& path, const std::string& page) {
    OutputFile output(path);
    output.Write(page.data(), page.size());
    output.Commit();
}

}  // namespace lotmend::report
