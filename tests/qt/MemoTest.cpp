#include <gtest/gtest.h>

#include <QStringList>

#include "Memo.h"

namespace lotmend::test {
namespace {

TEST(Memo, ShowsEveryLineOnceFlushedAndClears) {
    TMemo memo(nullptr);
    QStringList expected;
    // Enough lines to span several of the memo's internal blocks, an empty one among them,
    // and a first line that starts with U+FEFF, which is a character, not a byte order mark.
    for (int i = 0; i < 300; ++i) expected << (i == 130 ? QString() : QString("画地:%1").arg(i));
    expected[0].prepend(QChar(0xFEFF));

    for (int i = 0; i < 200; ++i) memo.AddLine(expected[i].toStdString());
    EXPECT_EQ(memo.toPlainText(), "");
    memo.FlushLines();
    for (int i = 200; i < 300; ++i) memo.AddLine(expected[i].toStdString());
    memo.FlushLines();
    memo.FlushLines();  // nothing pending: no extra line

    EXPECT_EQ(memo.toPlainText(), expected.join('\n'));

    memo.AddLine("pending");
    memo.ClearLines();
    memo.FlushLines();
    EXPECT_EQ(memo.toPlainText(), "");
}

// Megabytes of lines: shown in several pieces as they come, none lost, split or reordered.
TEST(Memo, ShowsALongLogWhole) {
    TMemo memo(nullptr);
    QStringList expected;
    for (int i = 0; i < 200000; ++i)
        expected << QString("画地:%1,101-山田町一丁目,1,").arg(i).repeated(i % 3 + 1);
    for (const QString& line : expected) memo.AddLine(line.toStdString());
    EXPECT_NE(memo.toPlainText(), "");  // shown before the flush: too much was pending
    memo.FlushLines();
    EXPECT_EQ(memo.toPlainText(), expected.join('\n'));
}

}  // namespace
}  // namespace lotmend::test
