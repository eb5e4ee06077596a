#pragma once
// Amounts in words ("tafqit"): a number written as one line of Arabic words
// for the printed forms, ending in "لاغير" ("only"). The store permits write
// each dispensed quantity this way, with both unit words empty.
//
// The words cover the whole amounts up to 99999 and the hundredths of the
// amounts below 1000; a larger amount is written in digits.

#include <string>
#include <string_view>

namespace util {

// The closing word, the joining word between groups and the text for zero.
inline constexpr std::string_view kTafqitOnly = "لاغير";
inline constexpr std::string_view kTafqitAnd = " و ";
inline constexpr std::string_view kTafqitNone = "لا يوجد";
// The word before the words of a negative amount's absolute value.
inline constexpr std::string_view kTafqitMinus = "سالب";

// The amount in words, `unitWord` after the whole part (pounds) and
// `fractionWord` after the hundredths (piasters); either may be empty.
//
// The whole part N is the amount cut towards zero. The hundredths are the
// first two characters of the text of (amount - N) x 100 taken in 4-byte
// precision, so they are cut, not rounded: 12.5 gives 50, 12.05 gives 5,
// 3.456 gives 45; from 1000 on they are not written. The groups (thousands,
// hundreds, units, hundredths) are joined by " و "; an amount above 99999
// is its decimal text and the unit word. Every text ends in two spaces and
// "لاغير", then runs of spaces are folded (three passes of "  " -> " "); 0
// is "لا يوجد" alone. A negative amount is "سالب" and the text of its
// absolute value. A value that is not a number (or is infinite) gives "".
std::string Tafqit(double amount, std::string_view unitWord = {},
                   std::string_view fractionWord = {});

// The word tables; a key outside a table gives "".
// 1..99: "واحد" .. "تسعة عشر", the tens, and "<units digit> و<tens>" for
// the rest (42 is "اثنين واربعون").
std::string TafqitUnits(int n);
// 1..99: "الف", "الفان", 3..10 "<units> الاف", 11 "احد عشر الفا",
// 12 "اثني عشر الفا", 13..99 "<units> الفا" (42 with "اثنان").
std::string TafqitThousands(int n);
// 1..9: "مائة" .. "تسعمائة".
std::string TafqitHundreds(int n);

}  // namespace util
