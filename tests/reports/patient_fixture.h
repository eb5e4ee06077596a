#pragma once
// A small folder for the patient reports: drugs with prices and fee rates,
// patients of both classifications (two of them namesakes) and tickets of
// February 2025 around them, with the odd ones a report must leave out.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/form_input_box.h"
#include "dispensing/form_ptnt.h"
#include "tests/reports/accounts_fixture.h"
#include "util/dates.h"
#include "util/grid.h"

namespace patient_test {

using accounts_test::Line;

class PatientFixture : public accounts_test::ReportFixture {
 protected:
  static constexpr std::int16_t kGeneral = 0;
  static constexpr std::int16_t kKidney = 66;

  void Patient(std::size_t n, const std::string& name, std::int32_t classification,
               double nationalId = 0) {
    Recipient(n, name);
    app.patients()[n].setClassification(classification);
    app.patients()[n].setNationalId(nationalId);
  }

  // Today is 2025-03-15: the previous month is February 2025.
  void PutFolder() {
    Drug(1, "Augmentin 1g", 10).setPurchaseFeeRate(5);
    Drug(2, "بنادول اقراص", 3.33f);
    Drug(3, "Zantac", 0.1f).setPurchaseFeeRate(10);
    Drug(5, "Insulin", 55.75f);
    // Drug 7 has no name, yet a ticket line holds it.
    app.drugs()[7].setTenderPrice(2);

    Patient(1, "سعيد محمود", 0, 28812120101011.0);
    Patient(2, "فاطمة علي", 66, 29001010101012.0);
    Patient(3, "سعيد محمود", 0, 27505050505055.0);
    Patient(4, "Kareem, \"the\" first", 5);
    Patient(5, "زينب محمود", 0);  // nothing received

    using util::MakeDateTime;
    Ticket(1, MakeDateTime(2025, 1, 31, 22, 0, 0), {{1, 2}}, kGeneral, 1);
    // 10 x 10 with the 1.07: 107 for patient 1.
    Ticket(2, MakeDateTime(2025, 2, 1, 9, 0, 0), {{1, 10}}, kGeneral, 1);
    // 100 for the kidney patient, on the last day at 15:00.
    Ticket(3, MakeDateTime(2025, 2, 28, 15, 0, 0), {{1, 10}}, kKidney, 2);
    Ticket(4, MakeDateTime(2025, 2, 10, 11, 0, 0), {{1, 2}, {2, 3}, {3, 7}}, kGeneral, 3, 1);
    Ticket(5, MakeDateTime(2025, 2, 11, 12, 0, 0), {{5, 1}}, kGeneral, 4);
    Ticket(6, MakeDateTime(2025, 2, 12, 8, 0, 0), {{1, 1}}, kGeneral, 6);  // no such patient
    Ticket(7, MakeDateTime(2025, 3, 1, 0, 0, 0), {{1, 1}}, kGeneral, 1);
    Ticket(8, MakeDateTime(2025, 2, 20, 10, 0, 0), {{2, 5}}, kGeneral, 0);  // no patient
    Ticket(9, MakeDateTime(2025, 2, 15, 10, 0, 0), {{2, 5}}, kGeneral, 1.5);
    Ticket(10, MakeDateTime(2025, 2, 27, 23, 59, 0), {{2, 1}, {0, 0}, {7, 4}}, kGeneral, 3);
    app.settings().setTicketCount(10);
  }

  // The recipient pick list answers with entry `index` of the list for the
  // typed text.
  void ScriptPickEntry(const std::string& typed, int index) {
    ui.screens[std::string(dispensing::FFFPTNT::kName)] = [typed, index](util::ModalScreen& s) {
      auto& list = static_cast<dispensing::FFFPTNT&>(s);
      list.SetText1(typed);
      list.ChooseEntry(index);
    };
  }

  // The input dialog answers with the text (OK), or is cancelled.
  void ScriptInput(const std::string& text, bool ok = true) {
    ui.screens[std::string(core::FormInputBox::kName)] = [text, ok](util::ModalScreen& s) {
      auto& box = static_cast<core::FormInputBox&>(s);
      box.SetUserInput(text);
      if (ok) {
        box.Ok();
      } else {
        box.Cancel();
      }
    };
  }

  // The body rows of a grid with any text in column 0.
  static std::vector<std::vector<std::string>> FilledRows(const util::Grid& grid) {
    std::vector<std::vector<std::string>> rows;
    for (int r = 1; r < grid.Rows(); ++r) {
      if (!grid.Text(r, 0).empty()) rows.push_back(grid.Row(r));
    }
    return rows;
  }
};

}  // namespace patient_test
