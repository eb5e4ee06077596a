/*
 * Shared setup for the accounts and handover tests: a fixed clock, a temporary program folder and
 * an app wired to scripted dialogs and a recording printer. The members temp, clock, platform, ui
 * and printer are declared before app, so they are built before the app takes references to them.
 * The Drug, Recipient, Ticket and Receipt builders write straight into the app's tables in memory.
 * The Script methods store handlers in ui.screens under a dialog's name, and each handler drives
 * that dialog's Ok or Cancel.
 */
#pragma once
// A run over a temporary program folder for the accounts and handover
// tests: a recording printer, scripted dialogs and builders of drugs,
// recipients, tickets and receipts.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/app.h"
#include "core/form_day.h"
#include "core/form_print.h"
#include "storage/drug_record.h"
#include "storage/name_records.h"
#include "storage/receipt_record.h"
#include "storage/ticket_record.h"
#include "tests/support/fakes.h"
#include "util/dates.h"
#include "util/recording_print_device.h"

namespace accounts_test {

struct Line {
  std::int16_t drug;
  std::int32_t quantity;
};

class ReportFixture : public ::testing::Test {
 protected:
  // Today is 2025-03-15, 10:00.
  ReportFixture()
      : clock(util::MakeDateTime(2025, 3, 15, 10, 0, 0)),
        platform(temp.path()),
        app(clock, platform, ui, &printer) {
    // Creates Files/DBI inside the temporary program folder before any test writes there.
    std::filesystem::create_directories(platform.programFolder / "Files" / "DBI");
    // 200 is only the default ticket count; a test that stores its own set of tickets lowers it,
    // as the golden tests do with 7.
    app.settings().setTicketCount(200);
    app.settings().setHospitalName("مستشفي النيل العام");
    app.settings().setDepartmentName("صيدلية العلاج");
  }

  storage::DrugRecord& Drug(std::size_t n, const std::string& name, float price = 0,
                            std::int32_t opening = 0) {
    auto& d = app.drugs()[n];
    d.setDrugName(name);
    d.setTenderPrice(price);
    d.setOpeningBalance(opening);
    return d;
  }

  void Recipient(std::size_t n, const std::string& name) {
    ASSERT_TRUE(app.patients()[n].setName(name));
  }

  // Unless a test passes others, a ticket gets classification 0, which lists under General,
  // patient 0 and state -1. The tests pass state 1 for an open ticket.
  storage::TicketRecord& Ticket(std::size_t n, double date, std::initializer_list<Line> lines,
                                std::int16_t classification = 0, double patient = 0,
                                std::int16_t state = -1) {
    auto& t = app.tickets()[n];
    // Resetting the record first means that a number built a second time keeps no lines or fields
    // from before.
    t = storage::TicketRecord{};
    int line = 1;
    for (const Line& l : lines) {
      t.setDrugIndex(line, l.drug);
      t.setQuantity(line, l.quantity);
      ++line;
    }
    t.setTicketDate(date);
    t.setClassification(classification);
    t.setPatientIndex(patient);
    t.setState(state);
    return t;
  }

  storage::ReceiptRecord& Receipt(std::size_t n, double date, std::initializer_list<Line> lines) {
    auto& r = app.receipts()[n];
    r = storage::ReceiptRecord{};
    int line = 1;
    for (const Line& l : lines) {
      r.setLineDrug(line, l.drug);
      r.setLineQuantity(line, l.quantity);
      ++line;
    }
    r.setReceiptDate(date);
    return r;
  }

  // The day dialog answers with that day; 0 cancels it.
  void ScriptDay(int year, int month, int day) {
    // The handler is stored under the day dialog's name. When it runs, it fills the day, month and
    // year into Text1, Text2 and Text3, in that order, and confirms.
    ui.screens[std::string(core::FFFDay::kName)] = [=](util::ModalScreen& screen) {
      auto& dialog = static_cast<core::FFFDay&>(screen);
      if (year == 0) {
        dialog.Cancel();
        return;
      }
      dialog.Text1 = std::to_string(day);
      dialog.Text2 = std::to_string(month);
      dialog.Text3 = std::to_string(year);
      dialog.Ok();
    };
  }

  // The printer choice answers OK (or Cancel).
  void ScriptPrinterChoice(bool ok) {
    ui.screens[std::string(core::FFFPrint::kName)] = [ok](util::ModalScreen& screen) {
      auto& dialog = static_cast<core::FFFPrint&>(screen);
      if (ok) {
        dialog.Ok();
      } else {
        dialog.Cancel();
      }
    };
  }

  // The texts of a printed page that read exactly so.
  static std::vector<util::PrintedText> Texts(const util::PrintedPage& page,
                                              const std::string& text) {
    std::vector<util::PrintedText> found;
    for (const auto& t : page.texts) {
      if (t.text == text) found.push_back(t);
    }
    return found;
  }

  testing_support::TempFolder temp;
  testing_support::FakeClock clock;
  testing_support::FakePlatform platform;
  testing_support::ScriptedInteraction ui;
  util::RecordingPrintDevice printer;
  core::App app;
};

}  // namespace accounts_test
