#pragma once

// What a clean seat looks like, and a finished test, for the tests that
// drive the window through a student's session.

#include "barchart.h"
#include "detailpage.h"
#include "guitest.h"
#include "session.h"
#include "typetable.h"

namespace veldantis::test {

inline const QStringList RESULT_NAMES{QStringLiteral("代码"), QStringLiteral("职业")};

// The result pages as before any test, page 0 with empty boxes, no session.
inline void verifyCleanSeat(const WindowFixture& f)
{
    QCOMPARE(f.currentPage(), 0);
    QVERIFY(f.control<QLineEdit>(QStringLiteral("编辑框1"))->text().isEmpty());
    QVERIFY(f.control<QLineEdit>(QStringLiteral("编辑框2"))->text().isEmpty());
    QVERIFY(!f.window->session().loggedIn());
    QVERIFY(!f.window->session().complete());
    for (const QString& name : RESULT_NAMES)
        QVERIFY2(f.labelText(name).isEmpty(), qPrintable(name));
    QVERIFY(f.control<BarChart>(QStringLiteral("柱状"))->isEmpty());
    for (const TypeInfo& type : typeTable())
        for (int column = 1; column <= 4; ++column)
            QCOMPARE(f.control(type.rowPrefix + QString::number(column))->y(), HIDDEN_TOP);
    QVERIFY(f.control<QLabel>(QStringLiteral("结果提示"))->text().isEmpty());
    QCOMPARE(f.labelText(QStringLiteral("题目")), QStringLiteral("温馨提示：登陆后才能显示测试题目，进行测评！\r\n"));
}

inline void finishTest(const WindowFixture& f, const Scores& scores)
{
    for (const Answer a : answersFor(scores))
        f.answerAndNext(a);
    QVERIFY(f.window->session().complete());
}

}  // namespace veldantis::test
