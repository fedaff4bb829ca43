#include "Memo.h"

namespace {

// A document block per line costs microseconds, too much for a log of millions of lines.
// Lines are grouped into blocks and separated inside a block by soft line breaks, which
// show and copy as line breaks; a block is still small enough to lay out at once.
constexpr lotmend::presentation::LogBatch::Breaks kDocumentBreaks{
    "\u2028",  // QChar::LineSeparator in UTF-8
    "\n",      // a new block
    128,
};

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

}  // namespace

TMemo::TMemo(QWidget* parent) : QPlainTextEdit(parent), LogControl(kDocumentBreaks) {
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTabChangesFocus(true);
    // The log is written by the program; an undo history of it would only cost memory.
    setUndoRedoEnabled(false);
}

void TMemo::ClearText() { clear(); }

void TMemo::AppendText(std::string_view lines) {
    // Decoded into the same buffer every time: a fresh one for each piece of megabytes cost
    // more in page faults than the document's own work. UTF-16 never needs more units than
    // UTF-8 has bytes.
    piece_.resize(static_cast<qsizetype>(lines.size()));
    const QChar* end = utf8_.appendToBuffer(
        piece_.data(), QByteArrayView(lines.data(), static_cast<qsizetype>(lines.size())));
    piece_.truncate(end - piece_.constData());
    GiveNewestLinesOwnBlocks(piece_);
    appendPlainText(piece_);       // starts a new block
    moveCursor(QTextCursor::End);  // like a memo that was added to: the newest line in view
}
