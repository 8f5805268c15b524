#pragma once

#include "scoringkey.h"

#include <array>
#include <optional>

namespace veldantis {

// The answers the student has confirmed with 下一题, so that stepping back to
// a question takes back the point its earlier answer gave. Then the six scores
// always count the keyed answers among questions 1 .. questionNo - 1.
class AnswerLog {
public:
    // Scores `answer` for `questionNo` and remembers it.
    void confirm(Scores& scores, int questionNo, Answer answer);
    // Takes back the point that the confirmed answer to `questionNo` gave and
    // forgets the answer. Nothing happens when none was confirmed.
    void withdraw(Scores& scores, int questionNo);
    std::optional<Answer> confirmed(int questionNo) const;
    void clear() { m_answers = {}; }

private:
    std::array<std::optional<Answer>, QUESTION_COUNT> m_answers{};
};

}  // namespace veldantis
