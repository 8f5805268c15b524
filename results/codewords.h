#pragma once

#include "ranking.h"
#include "resultrecord.h"

#include <QList>
#include <QString>

namespace veldantis {

// A student's own code in plain words: what each of its letters says about
// them, which letters could change places, and why the occupations fit.

// More candidate codes than this are told in short: the codes compactly and
// the occupations once each (report), one reason for all groups (screen).
inline constexpr int MANY_CODES = 6;

// What a type likes doing, in two to four characters ("动手操作").
QString typeActivity(HollandType type);

// One clause per letter of `code`, in order: "你最突出的是现实型（R）：……；
// 其次是研究型（I）：……；再次是……。" Empty for a text that is not a code.
QString letterSentences(const QString& code);

// Why the occupations of `code` fit: "这些职业同时用到动手操作（R）、
// 钻研分析（I）和帮助他人（S）。"
QString occupationReason(const QString& code);

// Which letters of the code could change places because their scores are
// equal, and so how many codes fit as well. Empty for a single code.
QString interchangeNote(const Scores& scores, const HollandResult& ranking);

// The reasons for the occupation groups that have occupations: one line per
// group, headed by its code when there are several; with more than
// MANY_CODES groups one line says it for all of them.
QStringList occupationReasons(const QList<CodeOccupations>& groups);

// Everything above for the box under the code, lines separated by "\r\n".
QString codeExplanation(const ResultRecord& record, const QList<CodeOccupations>& groups);

}  // namespace veldantis
