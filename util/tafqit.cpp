/*
 * Turns an amount into one line of Arabic words. Tafqit handles the sign and non-finite input,
 * then Words splits the amount into thousands, hundreds, units and hundredths and looks each group
 * up through TafqitThousands, TafqitHundreds and TafqitUnits, which index the word tables.
 * HalveSpaceRuns then folds the spaces left by empty unit words and the closing double space.
 * Amounts above 99999 skip the tables: AmountText writes them in digits. The hundredths come from
 * the 7-digit text that SingleText gives.
 */
#include "util/tafqit.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "util/numbers.h"

namespace util {
namespace {

constexpr std::array<std::string_view, 20> kOnes = {
    "",          "واحد",      "اثنان",      "ثلاثة",     "اربعة",
    "خمسة",      "ستة",       "سبعة",       "ثمانية",    "تسعة",
    "عشرة",      "احد عشر",   "اثنا عشر",   "ثلاثة عشر", "اربعة عشر",
    "خمسة عشر",  "ستة عشر",   "سبعة عشر",   "ثمانية عشر", "تسعة عشر"};

constexpr std::array<std::string_view, 10> kTens = {
    "", "", "عشرون", "ثلاثون", "اربعون", "خمسون", "ستون", "سبعون", "ثمانون", "تسعون"};

constexpr std::array<std::string_view, 10> kHundreds = {
    "",        "مائة",    "مئتان",   "ثلاثمائة", "اربعمائة",
    "خمسمائة", "ستمائة", "سبعمائة", "ثمانمائة", "تسعمائة"};

constexpr std::string_view kThousand = "الف";
constexpr std::string_view kTwoThousand = "الفان";
constexpr std::string_view kThousandsFew = "الاف";    // 3..10 thousand
constexpr std::string_view kThousandsMany = "الفا";   // 11 thousand and more
constexpr std::string_view kElevenThousand = "احد عشر الفا";
constexpr std::string_view kTwelveThousand = "اثني عشر الفا";
constexpr std::string_view kFortyTwo = "اثنين واربعون";
constexpr std::string_view kFortyTwoThousand = "اثنان واربعون الفا";

// The shortest decimal text of a 4-byte value, rounded to 7 significant
// digits and written without an exponent: 50, 5, 45.6, 0.0000001.
std::string SingleText(float value) {
  if (value == 0 || !std::isfinite(value)) return "0";
  const double v = value;
  // For 45.6: log10 is about 1.66, so magnitude is 1 and decimals is 5, giving "45.60000", which
  // the trimming below turns into "45.6".
  const int magnitude = static_cast<int>(std::floor(std::log10(std::fabs(v))));
  const int decimals = std::max(0, 6 - magnitude);
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, v);
  std::string text(buffer);
  // Zeros are trimmed only after a decimal point, so "50" keeps its zero.
  if (text.find('.') != std::string::npos) {
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  return text;
}

// The shortest decimal text of the amount that reads back as it, without an
// exponent.
std::string AmountText(double amount) {
  char buffer[400];
  // Fixed format with no precision gives the shortest round-tripping text; 400 bytes holds even
  // the largest double, about 309 digits. On failure the text is empty.
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, amount,
                                       std::chars_format::fixed);
  if (ec != std::errc()) return {};
  return std::string(buffer, end);
}

// Every pair of spaces becomes one, left to right without overlap.
std::string HalveSpaceRuns(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    out.push_back(text[i]);
    // Skipping the second space halves a run rather than collapsing it: three spaces become two,
    // which is why Tafqit makes several passes.
    if (text[i] == ' ' && i + 1 < text.size() && text[i + 1] == ' ') ++i;
  }
  return out;
}

// The words of an amount of 0 or more, before the spaces are folded.
std::string Words(double amount, std::string_view unitWord, std::string_view fractionWord) {
  if (amount == 0) return std::string(kTafqitNone);
  std::string r;
  if (amount > 99999) {
    r = AmountText(amount) + " " + std::string(unitWord);
  } else {
    // Amounts here are at most 99999, so the cut whole part fits in 32 bits.
    const auto whole = static_cast<std::int32_t>(std::trunc(amount));
    // The hundredths: the first two characters of the text of the fraction
    // x 100, both steps in 4-byte precision.
    const float fraction = static_cast<float>(amount - whole);
    const float hundredths = fraction * 100.0f;
    // For 3.456 the fraction is 0.456, x100 is 45.6, the text is "45.6", and its first two
    // characters give 45. For 12.05 the text is "5", giving 5.
    int p = static_cast<int>(LeadingNumber(SingleText(hundredths).substr(0, 2)));
    const int u = whole % 100;
    int k = 0;
    int h = 0;
    if (whole >= 1000) {
      // From 1000 on the hundredths are dropped, and k takes the thousands, 1 to 99.
      p = 0;
      k = (whole / 1000) % 100;
    }
    if (whole >= 100) h = (whole / 100) % 10;

    const std::string thousands = TafqitThousands(k);
    const std::string hundreds = TafqitHundreds(h);
    const std::string units = TafqitUnits(u);
    const std::string cents = TafqitUnits(p);
    r = thousands;
    // The joining word goes only between non-empty groups: 1005 gives the thousands word, one " و
    // ", then the units word.
    for (const std::string* group : {&hundreds, &units}) {
      if (group->empty()) continue;
      if (!r.empty()) r += kTafqitAnd;
      r += *group;
    }
    // The unit word follows only a non-empty whole part, so 0.5 gives just the hundredths and the
    // fraction word.
    if (!r.empty()) r += " " + std::string(unitWord);
    if (!cents.empty()) {
      if (!r.empty()) r += kTafqitAnd;
      r += cents + " " + std::string(fractionWord);
    }
  }
  return r + "  " + std::string(kTafqitOnly);
}

}  // namespace

std::string TafqitUnits(int n) {
  if (n < 1 || n > 99) return {};
  if (n < 20) return std::string(kOnes[static_cast<std::size_t>(n)]);
  // 42 has its own wording instead of the units-and-tens pattern.
  if (n == 42) return std::string(kFortyTwo);
  const std::string tens(kTens[static_cast<std::size_t>(n / 10)]);
  if (n % 10 == 0) return tens;
  return std::string(kOnes[static_cast<std::size_t>(n % 10)]) + " و" + tens;
}

std::string TafqitThousands(int n) {
  if (n < 1 || n > 99) return {};
  switch (n) {
    case 1: return std::string(kThousand);
    case 2: return std::string(kTwoThousand);
    case 11: return std::string(kElevenThousand);
    case 12: return std::string(kTwelveThousand);
    case 42: return std::string(kFortyTwoThousand);
    default: break;
  }
  // 3 to 10 take the few-thousands word; 13 to 99, apart from 42, take the many-thousands word.
  return TafqitUnits(n) + " " + std::string(n <= 10 ? kThousandsFew : kThousandsMany);
}

std::string TafqitHundreds(int n) {
  if (n < 1 || n > 9) return {};
  return std::string(kHundreds[static_cast<std::size_t>(n)]);
}

std::string Tafqit(double amount, std::string_view unitWord, std::string_view fractionWord) {
  if (!std::isfinite(amount)) return {};
  std::string r = amount < 0
                      ? std::string(kTafqitMinus) + " " + Words(-amount, unitWord, fractionWord)
                      : Words(amount, unitWord, fractionWord);
  // Each pass maps a run of n spaces to ceil(n/2), so three passes fold any run of up to 8 spaces
  // into one (8, 4, 2, 1).
  for (int pass = 0; pass < 3; ++pass) r = HalveSpaceRuns(r);
  return r;
}

}  // namespace util
