#pragma once
// A small administration store (program type 1004) around 20 March 2025:
// store orders and receipts of February and March, a few dated in the
// future and a few years back, for the store reports and form 118.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>

#include "core/app.h"
#include "core/form_day.h"
#include "storage/drug_record.h"
#include "storage/receipt_record.h"
#include "storage/ticket_record.h"
#include "tests/support/fakes.h"
#include "util/dates.h"

namespace store_idara_fixture {

inline util::OleDate Day(int year, int month, int day, int hour = 0, int minute = 0) {
  return util::MakeDateTime(year, month, day, hour, minute, 0);
}

// "Now": 20 March 2025, 10:00.
inline const util::OleDate kNow = Day(2025, 3, 20, 10, 0);

struct Line {
  std::int32_t drug;
  std::int32_t quantity;
};

class StoreFolder : public ::testing::Test {
 protected:
  StoreFolder() {
    std::filesystem::create_directories(platform.programFolder / "Files" / "DBI");
    app.settings().setProgramType(1004);
    app.settings().setTicketCount(20000);
  }

  void Drug(int n, const std::string& name, std::int16_t unit, std::int16_t group,
            std::int32_t opening = 0) {
    storage::DrugRecord& d = app.drugs()[static_cast<std::size_t>(n)];
    d.setDrugName(name);
    d.setUnitCode(unit);
    d.setTherapeuticGroup(group);
    d.setOpeningBalance(opening);
  }
  void Supplier(int n, const std::string& name) {
    ASSERT_TRUE(app.suppliers()[static_cast<std::size_t>(n)].setName(name));
  }
  void Recipient(int n, const std::string& name) {
    ASSERT_TRUE(app.patients()[static_cast<std::size_t>(n)].setName(name));
  }
  void Order(int n, util::OleDate date, double recipient, std::initializer_list<Line> lines,
             std::int16_t state = -1) {
    storage::TicketRecord& t = app.tickets()[static_cast<std::size_t>(n)];
    int k = 1;
    for (const Line& l : lines) {
      t.setDrugIndex(k, static_cast<std::int16_t>(l.drug));
      t.setQuantity(k, l.quantity);
      ++k;
    }
    t.setTicketDate(date);
    t.setPatientIndex(recipient);
    t.setState(state);
  }
  void Receipt(int n, util::OleDate date, double supplier, std::initializer_list<Line> lines) {
    storage::ReceiptRecord& r = app.receipts()[static_cast<std::size_t>(n)];
    int k = 1;
    for (const Line& l : lines) {
      r.setLineDrug(k, l.drug);
      r.setLineQuantity(k, l.quantity);
      ++k;
    }
    r.setReceiptDate(date);
    r.setSupplier(supplier);
    r.setReceiptState(1);
  }

  // The store: six drugs (one without a class), two suppliers, three
  // recipients, and the documents below.
  void FillTheStore() {
    Drug(1, "باراسيتامول 500", 1, 11, 100);
    Drug(2, "اموكسيسيلين", 2, 45);
    Drug(3, "انسولين", 3, 60, 40);
    Drug(5, "محلول ملح", 6, 29);
    Drug(7, "اسبرين 81", 1, 0);
    Drug(9, "سيفترياكسون", 3, 45);
    Drug(4, "   ", 1, 11);  // a free record: its name is blank
    Supplier(1, "مخزن الادوية");
    Supplier(2, "الشركة المصرية");
    Recipient(3, "قسم الباطنة");
    Recipient(8, "قسم الجراحة");
    Recipient(12, "العناية المركزة");

    // Three years back: 1100 days ago (out of the item history) and 1000
    // days ago (in it).
    Receipt(1, util::DateOnly(kNow) - 1100, 1, {{1, 500}});
    Receipt(2, util::DateOnly(kNow) - 1000 + 0.25, 2, {{1, 300}, {3, 20}});
    Order(1, util::DateOnly(kNow) - 1100 + 0.4, 3, {{1, 30}});
    Order(2, util::DateOnly(kNow) - 1000 + 0.4, 8, {{1, 25}});
    // January.
    Receipt(3, Day(2025, 1, 15, 11, 0), 1, {{1, 200}, {2, 60}});
    Order(3, Day(2025, 1, 20, 9, 0), 3, {{1, 40}, {2, 10}});
    // February, the month before "now".
    Receipt(4, Day(2025, 2, 1, 0, 0), 2, {{1, 150}, {3, 30}, {1, 0}});
    Receipt(5, Day(2025, 2, 17, 9, 0), 1, {{9, 12}, {1, 50}});
    Order(4, Day(2025, 2, 10, 14, 0), 3, {{1, 20}, {5, 4}, {1, 5}});
    Order(5, Day(2025, 2, 11, 9, 0), 8, {{1, 7}, {2, 3}});
    Order(6, Day(2025, 2, 11, 0, 0), 12, {{3, 2}, {1, 0}});
    Order(7, Day(2025, 2, 28, 14, 0), 12, {{1, 11}, {9, 1}}, 1);
    Order(8, Day(2025, 2, 28, 23, 59), 99, {{7, 6}, {1, 2}});
    // March.
    Receipt(6, Day(2025, 3, 1, 0, 0), 1, {{1, 80}});
    Order(9, Day(2025, 3, 1, 8, 0), 3, {{1, 9}});
    Order(10, Day(2025, 3, 20, 9, 0), 8, {{9, 2}, {1, 1}});
    // Today later than now, tomorrow and next month: dated in the future.
    Receipt(7, Day(2025, 3, 20, 15, 0), 1, {{5, 10}});
    Receipt(8, Day(2025, 3, 21, 8, 0), 2, {{1, 70}});
    Order(11, Day(2025, 4, 2, 10, 0), 3, {{1, 4}});
    Order(12, Day(2025, 3, 21, 11, 0), 12, {{3, 1}});
  }

  // The day dialog answers each of these days in turn (0: cancelled).
  void AnswerDays(std::initializer_list<util::OleDate> days) {
    answers_.assign(days.begin(), days.end());
    interaction.screens["FFFDay"] = [this](util::ModalScreen& screen) {
      auto& dialog = static_cast<core::FFFDay&>(screen);
      ASSERT_FALSE(answers_.empty()) << "the day dialog was asked once too often";
      const util::OleDate day = answers_.front();
      answers_.erase(answers_.begin());
      if (day == 0) {
        dialog.Cancel();
        return;
      }
      const util::CivilDateTime c = util::ToCivil(day);
      dialog.Text1 = std::to_string(c.day);
      dialog.Text2 = std::to_string(c.month);
      dialog.Text3 = std::to_string(c.year);
      dialog.Ok();
    };
  }

  testing_support::TempFolder temp;
  testing_support::FakeClock clock{kNow};
  testing_support::FakePlatform platform{temp.path()};
  testing_support::ScriptedInteraction interaction;
  core::App app{clock, platform, interaction};

 private:
  std::vector<util::OleDate> answers_;
};

}  // namespace store_idara_fixture
