/*
 * Builds an app over a fake clock, a fake platform in a temporary folder, a scripted interaction
 * and a recording printer, and lets tests write drug, ticket and receipt records straight into its
 * tables. The constructor fixes "now" before any test runs. Ticket also raises the settings'
 * ticket count to its number, so each ticket it writes falls within the counted tickets; Receipt
 * changes no count.
 */
#pragma once
// A run with a few drugs, tickets and receipts around March 2025, for the
// month movement, the monthly ledger screen, its printout and its report.

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>

#include "core/app.h"
#include "storage/drug_record.h"
#include "storage/receipt_record.h"
#include "storage/ticket_record.h"
#include "tests/support/fakes.h"
#include "util/dates.h"
#include "util/recording_print_device.h"

namespace monthly_test {

// Seconds are always 0, and hour and minute default to the start of the day.
inline util::OleDate Day(int year, int month, int day, int hour = 0, int minute = 0) {
  return util::MakeDateTime(year, month, day, hour, minute, 0);
}

struct Line {
  std::int32_t drug;
  std::int32_t quantity;
};

class MonthlyRun : public ::testing::Test {
 protected:
  // "Today" is 10 April 2025.
  MonthlyRun() { clock.Set(Day(2025, 4, 10, 9, 30)); }

  // Writes straight into drug slot n and returns the record for further changes; every drug gets
  // the same expiry, 1 July 2026.
  storage::DrugRecord& Drug(int n, const std::string& name, std::int32_t opening,
                            std::int32_t balance) {
    storage::DrugRecord& d = app.drugs()[static_cast<std::size_t>(n)];
    d.setDrugName(name);
    d.setOpeningBalance(opening);
    d.setBalance(balance);
    d.setExpiryDate(Day(2026, 7, 1));
    return d;
  }

  // A ticket (open when state is 1); the ticket count follows the highest.
  void Ticket(int n, util::OleDate date, std::initializer_list<Line> lines, std::int16_t state = 2) {
    storage::TicketRecord& t = app.tickets()[static_cast<std::size_t>(n)];
    // Lines fill slots 1, 2, 3 in list order. The drug number is narrowed to 16 bits here, while
    // Receipt passes it on as 32 bits.
    int k = 1;
    for (const Line& l : lines) {
      t.setDrugIndex(k, static_cast<std::int16_t>(l.drug));
      t.setQuantity(k, l.quantity);
      ++k;
    }
    t.setTicketDate(date);
    t.setState(state);
    // Only ever raises the count, so adding a lower-numbered ticket later never leaves out a
    // higher one.
    if (app.settings().ticketCount() < n) app.settings().setTicketCount(n);
  }

  void Receipt(int n, util::OleDate date, std::initializer_list<Line> lines,
               std::int16_t state = 1) {
    storage::ReceiptRecord& r = app.receipts()[static_cast<std::size_t>(n)];
    int k = 1;
    for (const Line& l : lines) {
      r.setLineDrug(k, l.drug);
      r.setLineQuantity(k, l.quantity);
      ++k;
    }
    r.setReceiptDate(date);
    r.setReceiptState(state);
  }

  // Members are built in declaration order: temp comes before platform, which uses its path, and
  // clock, platform, interaction and printer come before app, which is given all four.
  testing_support::TempFolder temp;
  testing_support::FakeClock clock;
  testing_support::FakePlatform platform{temp.path()};
  testing_support::ScriptedInteraction interaction;
  util::RecordingPrintDevice printer{{"Printer", "PDF"}};
  core::App app{clock, platform, interaction, &printer};
};

}  // namespace monthly_test
