#include <gtest/gtest.h>

#include <QStringList>

#include "Memo.h"

namespace lotmend::test {
namespace {

TEST(Memo, ShowsEveryLineOnlyAfterFlushingAndClears) {
    TMemo memo(nullptr);
    QStringList expected;
    // Enough lines to span several of the memo's internal blocks, an empty one among them.
    for (int i = 0; i < 300; ++i) expected << (i == 130 ? QString() : QString("画地:%1").arg(i));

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

}  // namespace
}  // namespace lotmend::test
