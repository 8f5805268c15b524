#pragma once

#include "answerlog.h"
#include "scoringkey.h"

#include <QString>

namespace veldantis {

// The program-wide state that every handler reads and writes.
struct AppState {
    QString currentUserName;
    QString questionText;
    int questionNo = 0;  // set to 1 when the window is created
    Scores scores;       // C, R, I, E, S, A

    bool loggedIn = false;      // a login or registration has succeeded
    bool testComplete = false;  // question 60 has been confirmed
    AnswerLog answers;          // confirmed answers, to take a point back on stepping back

    // Every login or registration starts here.
    void startFreshAssessment()
    {
        questionNo = 1;
        scores = {};
        answers.clear();
        testComplete = false;
    }
};

}  // namespace veldantis
