#include "Memo.h"

namespace {

// A document block per line costs microseconds, too much for a log of millions of lines.
// Lines are grouped into blocks and separated inside a block by soft line breaks, which
// show and copy as line breaks; a block is still small enough to lay out at once.
constexpr int kLinesPerBlock = 128;

void GroupIntoBlocks(QString& lines) {
    int lineInBlock = 0;
    for (QChar *c = lines.data(), *end = lines.data() + lines.size(); c != end; ++c) {
        if (*c != u'\n') continue;
        if (++lineInBlock == kLinesPerBlock) {
            lineInBlock = 0;
        } else {
            *c = QChar::LineSeparator;
        }
    }
}

}  // namespace

TMemo::TMemo(QWidget* parent) : QPlainTextEdit(parent) {
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTabChangesFocus(true);
    // The log is written by the program; an undo history of it would only cost memory.
    setUndoRedoEnabled(false);
}

void TMemo::ClearLines() {
    pending_.clear();
    clear();
}

void TMemo::AddLine(const std::string& utf8Text) {
    pending_ += utf8Text;
    pending_ += '\n';
}

void TMemo::FlushLines() {
    if (pending_.empty()) return;
    pending_.pop_back();  // appendPlainText starts a new line itself
    // Decoded into the same buffer every time: a fresh one for each flush of megabytes cost
    // more in page faults than the document's own work. UTF-16 never needs more units than
    // UTF-8 has bytes.
    piece_.resize(static_cast<qsizetype>(pending_.size()));
    const QChar* end = utf8_.appendToBuffer(piece_.data(), pending_);
    piece_.truncate(end - piece_.constData());
    pending_.clear();
    GroupIntoBlocks(piece_);
    appendPlainText(piece_);
    moveCursor(QTextCursor::End);  // like a memo that was added to: the newest line in view
}
