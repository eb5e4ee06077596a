/*
 * Builds and searches the recipient pick list. The constructor zeroes the run's chosenPatient and
 * applies the program type's words. FillList scans the patient table, keeps the names that match a
 * wildcard pattern and records which record each list entry came from. Typing, the quick buttons
 * and the opening fill all reach the list through FillList. A choice writes chosenPatient and sets
 * closed_, and ChooseRecipient reads chosenPatient after the modal run.
 */
#include "dispensing/form_ptnt.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <unordered_map>

#include "core/settings.h"
#include "core/tables.h"
#include "dispensing/patients.h"
#include "storage/data_files.h"
#include "storage/helpers.h"
#include "util/numbers.h"

namespace dispensing {

// The two store types get width 3390, which is below FFFPTNT::kWideWidth, so their quick-name
// buttons are hidden. They are also the only types whose list fills on opening.
RecipientWords WordsForProgramType(int programType) {
  RecipientWords w;
  switch (programType) {
    case core::kStateExpense:
      w = {"احتيار مريض",   4890, false, "اختر مريض", "سجل مسحوبات مريض",
           "اسم المريض", "الرقم القومي", "تعديل بيانات المرضي"};
      break;
    case core::kOutpatient:
      w = {"اختيار مريض",   4890, false, "اختر مريض", "سجل مسحوبات  مريض",
           "اسم المريض", "الرقم القومي", "تعديل بيانات المرضي"};
      break;
    case core::kHospitalStore:
      w = {"اختيار قسم", 3390, true, "اختر قسم", "سجل مسحوبات  قسم",
           "القسم",      "رقم القسم", "تعديل بيانات الاقسام"};
      break;
    case core::kAdministrationStore:
      w = {"اختيار مستشفي او وحدة صحية",
           3390,
           true,
           "اختر مستشفي او ادارة",
           "سجل مسحوبات ادارة او مستشفي",
           "المستشفي او الوحدة الصحية",
           "رقم المنشأة",
           "تعديل بيانات المستشفيات"};
      break;
    default:
      w = {std::string(FFFPTNT::kDesignCaption),
           FFFPTNT::kWideWidth,
           false,
           "اختر مريض",
           "تاريخ المريض",
           "اسم المريض",
           "الرقم القومي",
           "تعديل بيانات المرضي"};
      break;
  }
  return w;
}

// Example: text "ab" with pattern "*b". The star sets starP=0 and starT=0, then 'b' fails against
// 'a'. The step back gives p=1 and t=1, 'b' matches, and p reaches the end, so the result is true.
bool MatchesWildcard(std::string_view text, std::string_view pattern) {
  // Greedy matching with one step back to the last '*': linear in practice
  // and never worse than text * pattern.
  std::size_t t = 0;
  std::size_t p = 0;
  std::size_t starP = std::string_view::npos;
  std::size_t starT = 0;
  while (t < text.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starT = t;
    } else if (p < pattern.size() && pattern[p] == text[t]) {
      ++p;
      ++t;
    } else if (starP != std::string_view::npos) {
      p = starP + 1;
      t = ++starT;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

FFFPTNT::FFFPTNT(core::App& app) : app_(app) {
  app_.platform().SwitchKeyboardToArabic();
  app_.chosenPatient = 0;
  const RecipientWords words = WordsForProgramType(app_.settings().programType());
  caption_ = words.pickCaption;
  width_ = words.pickWidth;
  if (words.pickFilledAtOnce) FillList("*");
}

void FFFPTNT::FillList(std::string_view pattern) {
  list1_.clear();
  records_.clear();
  const auto& patients = app_.patients();
  // Records are numbered from 1. The scan stops at the smaller of the table's capacity and
  // kMaxPatients.
  const std::size_t last = std::min(patients.capacity(), storage::kMaxPatients);
  for (std::size_t n = 1; n <= last; ++n) {
    if (patients[n].IsFree()) continue;
    std::string name = storage::CleanText(patients[n].name());
    if (!MatchesWildcard(name, pattern)) continue;
    list1_.push_back(std::move(name));
    records_.push_back(static_cast<std::int32_t>(n));
  }
  // Namesakes carry their record numbers.
  std::unordered_map<std::string_view, int> uses;
  uses.reserve(list1_.size());
  for (const std::string& name : list1_) ++uses[name];
  shown_ = list1_;
  for (std::size_t i = 0; i < shown_.size(); ++i) {
    if (uses[list1_[i]] > 1) shown_[i] += " - " + std::to_string(records_[i]);
  }
}

void FFFPTNT::SetText1(std::string text) {
  text1_ = std::move(text);
  std::string words = storage::CleanText(text1_);
  if (words.empty()) return;
  // "ali hassan" becomes "*ali*hassan*", so both words must appear, in that order, with anything
  // around or between them.
  std::replace(words.begin(), words.end(), ' ', '*');
  FillList("*" + words + "*");
}

void FFFPTNT::EnterInText1() {
  // A number that is out of range, absent from the table or on a free record is ignored, and the
  // list stays open.
  const std::int32_t n = util::SafeLong(util::LeadingNumber(text1_));
  if (!core::IsPatientNumber(n) || !app_.patients().Contains(static_cast<std::size_t>(n))) return;
  if (app_.patients()[static_cast<std::size_t>(n)].IsFree()) return;
  Choose(n);
}

void FFFPTNT::ChooseEntry(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= records_.size()) return;
  Choose(records_[static_cast<std::size_t>(index)]);
}

void FFFPTNT::QuickButton(int index) {
  if (index < 0 || index >= kQuickButtons) return;
  const std::string_view word = kQuickCaptions[static_cast<std::size_t>(index)];
  if (word.empty()) return;
  FillList("*" + std::string(word) + "*");
}

void FFFPTNT::Choose(std::int32_t patient) {
  app_.chosenPatient = patient;
  closed_ = true;
}

// The constructor has already set chosenPatient to 0, so closing without a choice returns 0.
std::int32_t ChooseRecipient(core::App& app) {
  FFFPTNT list(app);
  app.interaction().RunModal(list);
  return app.chosenPatient;
}

}  // namespace dispensing
