#pragma once
// A small pharmacy with the tickets around one day (5 March 2025): the
// daily report, the day table and the item tracking are checked on it.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>

#include "core/app.h"
#include "tests/support/fakes.h"
#include "tests/support/store_tables.h"
#include "util/dates.h"

namespace day_fixture {

inline const util::OleDate kDay = util::MakeDate(2025, 3, 5);

class DayFolder : public ::testing::Test {
 protected:
  DayFolder() {
    std::filesystem::create_directories(platform.programFolder / "Files" / "DBI");
    app.settings().setProgramType(1002);
    app.settings().setTicketCount(20000);
  }

  void Drug(std::int32_t n, const std::string& name) {
    app.drugs()[static_cast<std::size_t>(n)].setDrugName(name);
  }
  void Recipient(std::int32_t n, const std::string& name) {
    ASSERT_TRUE(app.patients()[static_cast<std::size_t>(n)].setName(name));
  }
  // A ticket of (drug, quantity) lines from line 1 on.
  void Ticket(std::size_t n, double date, double recipient,
              std::initializer_list<std::pair<std::int16_t, std::int32_t>> lines,
              std::int16_t state = -1) {
    storage::TicketRecord& t = app.tickets()[n];
    int line = 1;
    for (const auto& [drug, quantity] : lines) {
      t.setDrugIndex(line, drug);
      t.setQuantity(line, quantity);
      ++line;
    }
    t.setTicketDate(date);
    t.setPatientIndex(recipient);
    t.setState(state);
  }

  // The day's pharmacy: tickets just before, on and just after the day.
  void FillTheDay() {
    Drug(1, "باراسيتامول 500");
    Drug(3, "اموكسيسيلين");
    Drug(7, "ميتفورمين");
    Drug(12, "انسولين");
    Drug(40, "اسبرين 81");
    Drug(1500, "فيتامين د");
    Recipient(3, "احمد علي");
    Recipient(7, "مني حسن");
    Recipient(15, "سعيد محمود");
    Recipient(40, "قسم الباطنة");
    const double minute = 1.0 / 1440;
    Ticket(1, kDay - minute, 3, {{1, 5}});                         // the day before, 23:59
    Ticket(2, kDay, 3, {{12, 2}, {40, 1}});                        // 00:00
    Ticket(3, kDay + 0.4375, 7, {{12, 3}, {1, 4}});                // 10:30
    Ticket(4, kDay + 1 - 0.5 * minute, 15, {{40, 2}, {1500, 1}});  // 23:59:30
    Ticket(5, kDay + 1, 7, {{12, 9}});                             // the day after, 00:00
    Ticket(6, kDay + 0.5, 3, {{12, 1}}, 1);                        // open, not saved
    Ticket(7, kDay + 0.55, 40, {{3, 0}, {7, 0}});                  // nothing handed out
    Ticket(8, kDay + 0.6, 7, {{40, 1}, {12, 1}, {40, 2}});         // drug 40 on two lines
  }

  testing_support::TempFolder temp;
  testing_support::FakeClock clock{kDay + 0.75};
  testing_support::FakePlatform platform{temp.path()};
  testing_support::ScriptedInteraction interaction;
  core::App app{clock, platform, interaction};
};

}  // namespace day_fixture
