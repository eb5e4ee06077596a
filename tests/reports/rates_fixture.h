#pragma once
// A small pharmacy for the stock reports: ticket 1 five months (165 days)
// before today, drugs with balances, minimum and maximum stocks, supplying
// stores and expiry dates, and a few tickets over the months.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "core/app.h"
#include "tests/support/fakes.h"
#include "tests/support/store_tables.h"
#include "util/dates.h"
#include "util/grid.h"

namespace rates_fixture {

// Today, 15 June 2025 at noon; ticket 1 is dated 1 January 2025, 165 days
// earlier: 5 whole months of 30 days.
inline const util::OleDate kToday = util::MakeDate(2025, 6, 15) + 0.5;
inline const util::OleDate kFirstDay = util::MakeDate(2025, 1, 1);

struct DrugSetup {
  std::int32_t number;
  std::string name;
  std::int32_t balance;
  std::int16_t minimum, maximum, store;
  util::OleDate expiry;
};

inline std::vector<std::vector<std::string>> BodyOf(const util::Grid& grid) {
  std::vector<std::vector<std::string>> rows;
  for (int r = 1; r < grid.Rows(); ++r) rows.push_back(grid.Row(r));
  return rows;
}

class RatesFolder : public ::testing::Test {
 protected:
  RatesFolder() {
    std::filesystem::create_directories(platform.programFolder / "Files" / "DBI");
    app.settings().setProgramType(1002);
  }

  void Drug(const DrugSetup& d) {
    storage::DrugRecord& r = app.drugs()[static_cast<std::size_t>(d.number)];
    r.setDrugName(d.name);
    r.setBalance(d.balance);
    r.setMinimumStock(d.minimum);
    r.setMaximumStock(d.maximum);
    r.setSupplyStore(d.store);
    r.setExpiryDate(d.expiry);
  }
  // A ticket of (drug, quantity) lines from line 1 on; the ticket count
  // follows the highest ticket.
  void Ticket(std::size_t n, double date,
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
    t.setPatientIndex(3);
    t.setState(state);
    if (static_cast<std::int32_t>(n) > app.settings().ticketCount()) {
      app.settings().setTicketCount(static_cast<std::int32_t>(n));
    }
  }

  void FillThePharmacy() {
    const util::OleDate d = util::MakeDate(2025, 7, 15);
    for (const DrugSetup& s : std::vector<DrugSetup>{
             {1, "باراسيتامول 500", 100, 120, 300, 2, d},
             {2, "اموكسيسيلين", 10, 10, 30, 2, util::MakeDate(2025, 3, 1)},
             {3, "ميتفورمين", 10, 20, 50, 1, d},
             {4, "انسولين", 7, 0, 0, 1, util::MakeDate(2026, 1, 1)},
             {6, "اسبرين 81", 3, 5, 5, 2, util::MakeDate(2025, 7, 16)},
             {7, "زنك", 1, 0, 10, 3, util::MakeDate(2027, 1, 1)},
             {8, "فيتامين د", 200, 0, 0, 3, util::MakeDate(2025, 6, 1)},
             {9, "", 1, 0, 0, 0, util::MakeDate(2030, 1, 1)},          // no name, in stock
             {10, "كالسيوم", 0, 0, 0, 1, util::MakeDate(2024, 1, 1)},  // no stock
             {11, "", -4, 0, 0, 0, 0},                                 // no name, below 0
         }) {
      Drug(s);
    }
    // Drug 1: 50, drug 2: 20, drug 3: 10, drug 6: 12, drug 7: 20, drug 8: 30;
    // drug 5 (no name) 40. Saved and open tickets alike.
    Ticket(1, kFirstDay + 0.4, {{1, 20}, {2, 5}});
    Ticket(2, util::MakeDate(2025, 2, 10), {{1, 10}, {3, 10}, {5, 40}});
    Ticket(3, util::MakeDate(2025, 3, 20) + 0.7, {{2, 15}, {6, 12}}, 1);
    Ticket(4, util::MakeDate(2025, 5, 1), {{7, 20}, {8, 30}});
    Ticket(5, util::MakeDate(2025, 6, 14) + 0.99, {{1, 20}, {0, 7}});
  }

  testing_support::TempFolder temp;
  testing_support::FakeClock clock{kToday};
  testing_support::FakePlatform platform{temp.path()};
  testing_support::ScriptedInteraction interaction;
  core::App app{clock, platform, interaction};
};

}  // namespace rates_fixture
