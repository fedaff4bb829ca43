#include "Memo.h"

namespace {

// A document block per line costs microseconds, too much for a log of millions of lines.
// Lines are grouped into blocks and separated inside a block by soft line breaks, which
// show and copy as line breaks; a block is still small enough to lay out at once.
constexpr int kLinesPerBlock = 128;
constexpr char kLineSeparator[] = "\u2028";  // QChar::LineSeparator in UTF-8

// The newest lines get a block each. The view shows only them, and a block of one line is
// laid out at once, where laying out a full block at every flush took milliseconds.
constexpr int kLinesInOwnBlocks = 16;

// Turns the last kLinesInOwnBlocks soft line breaks of `lines` into block breaks.
void GiveNewestLinesOwnBlocks(QString& lines) {
    int breaks = 0;
    for (QChar* c = lines.data() + lines.size(); c != lines.data() && breaks < kLinesInOwnBlocks;) {
        --c;
        if (*c == QChar::LineSeparator) *c = u'\n';
        if (*c == u'\n') ++breaks;
    }
}

// Pending lines are kept in one buffer of this size, taken once; when it is full, they are
// shown. A buffer that grew with a log of millions of lines cost more in copies and page
// faults than showing the lines.
constexpr std::size_t kPendingBytes = std::size_t{8} << 20;

}  // namespace

TMemo::TMemo(QWidget* parent) : QPlainTextEdit(parent) {
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTabChangesFocus(true);
    // The log is written by the program; an undo history of it would only cost memory.
    setUndoRedoEnabled(false);
    pending_.reserve(kPendingBytes);
}

void TMemo::ClearLines() {
    pending_.clear();
    pendingLines_ = 0;
    clear();
}

void TMemo::AddLine(const std::string& utf8Text) {
    if (pending_.size() + sizeof(kLineSeparator) + utf8Text.size() > kPendingBytes) FlushLines();
    // Each pending line but the first is preceded by its separator: a block's break before
    // every kLinesPerBlock-th line, a soft break before the others.
    if (pendingLines_ > 0) {
        if (pendingLines_ % kLinesPerBlock == 0) {
            pending_ += '\n';
        } else {
            pending_ += kLineSeparator;
        }
    }
    pending_ += utf8Text;
    ++pendingLines_;
}

void TMemo::FlushLines() {
    if (pendingLines_ == 0) return;
    // Decoded into the same buffer every time: a fresh one for each flush of megabytes cost
    // more in page faults than the document's own work. UTF-16 never needs more units than
    // UTF-8 has bytes.
    piece_.resize(static_cast<qsizetype>(pending_.size()));
    const QChar* end = utf8_.appendToBuffer(piece_.data(), pending_);
    piece_.truncate(end - piece_.constData());
    pending_.clear();
    pendingLines_ = 0;
    GiveNewestLinesOwnBlocks(piece_);
    appendPlainText(piece_);       // starts a new block
    moveCursor(QTextCursor::End);  // like a memo that was added to: the newest line in view
}
