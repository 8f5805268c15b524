// A seat that answers questions against a database file and can be killed at
// any moment. Prints the number of answers on record after each kept change.
//   answerwriter FILE step   waits for a line on stdin after each answer
//   answerwriter FILE run    goes forward to question 60 and back, for ever

#include "answerkeeper.h"
#include "session.h"
#include "store.h"

#include <QCoreApplication>

#include <cstdio>
#include <iostream>
#include <string>

using namespace veldantis;

namespace {

int fail(const char* what)
{
    std::fprintf(stderr, "answerwriter: %s\n", what);
    return 1;
}

bool keep(AnswerKeeper& keeper, const Session& session)
{
    if (keeper.save(session).failed())
        return false;
    std::printf("%d\n", session.questionNo() - 1);
    std::fflush(stdout);
    return true;
}

}  // namespace

// The answer the writer gives to question n; the test expects the same.
Answer writerAnswer(int n)
{
    return n % 3 == 0 ? Answer::No : Answer::Yes;
}

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3)
        return fail("usage: answerwriter FILE step|run");
    const bool stepwise = args.at(2) == QLatin1String("step");
    Store store(StoreLocation::fromString(args.at(1)));
    if (store.open().failed())
        return fail("cannot open the store");
    if (!store.addUser(QStringLiteral("student"), QStringLiteral("h")))
        return fail("cannot register");
    const auto questions = store.questions();
    if (!questions)
        return fail("cannot read the questions");
    Session session;
    session.start(QStringLiteral("student"), *questions);
    AnswerKeeper keeper(store);
    std::string line;
    for (;;) {
        while (session.questionNo() < QUESTION_COUNT) {
            session.confirm(writerAnswer(session.questionNo()));
            if (!keep(keeper, session))
                return fail("cannot keep an answer");
            if (stepwise && !std::getline(std::cin, line))
                return 0;
        }
        if (stepwise)
            return 0;
        while (session.stepBack())
            if (!keep(keeper, session))
                return fail("cannot keep a step back");
    }
}
