#pragma once
// A small pharmacy around spring 2025 for the drug movement reports: a few
// drugs, recipients and suppliers, tickets and receipts on and around the
// edges of months. "Today" is 10 April 2025 unless a test moves it.

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "tests/reports/monthly_fixture.h"

namespace movement_test {

using monthly_test::Day;

class MovementRun : public monthly_test::MonthlyRun {
 protected:
  void Recipient(int n, const std::string& name) {
    ASSERT_TRUE(app.patients()[static_cast<std::size_t>(n)].setName(name));
  }
  void Supplier(int n, const std::string& name) {
    ASSERT_TRUE(app.suppliers()[static_cast<std::size_t>(n)].setName(name));
  }
  void TicketFor(int ticket, double recipient) {
    app.tickets()[static_cast<std::size_t>(ticket)].setPatientIndex(recipient);
  }
  void ReceiptFrom(int receipt, double supplier) {
    app.receipts()[static_cast<std::size_t>(receipt)].setSupplier(supplier);
  }

  // Amoxicillin (1, usual quantity 10), insulin (2), folic acid (3) and
  // paracetamol (5); the documents of the listings.
  void SetUpPharmacy() {
    Drug(1, "اموكسيسيللين 500 مجم", 200, 0).setNormalOut(10);
    Drug(2, "انسولين", 0, 0).setNormalOut(2);
    Drug(3, "فوليك اسيد", 50, 0);
    Drug(5, "باراسيتامول شراب", 0, 0).setExpiryDate(Day(2027, 1, 15));
    Recipient(1, "احمد محمد");
    Recipient(2, "  سعاد علي  ");
    Supplier(1, "الشركة المصرية");
    Supplier(2, "مخزن الادوية");

    Receipt(1, Day(2024, 4, 9, 23, 0), {{1, 500}});                // the day before the range
    Receipt(2, Day(2024, 4, 10), {{1, 100}, {2, 20}, {1, 40}});    // its first day
    Receipt(3, Day(2025, 1, 31, 23, 30), {{3, 60}, {1, 900}});
    Receipt(4, Day(2025, 4, 10, 23, 59), {{1, 5}});                // its last day
    ReceiptFrom(2, 1);
    ReceiptFrom(3, 2);
    ReceiptFrom(4, 7);  // a supplier number nobody holds

    Ticket(1, Day(2024, 4, 9, 12, 0), {{1, 99}});                  // before the range
    Ticket(2, Day(2024, 4, 10, 0, 0), {{1, 30}, {2, 1}});
    Ticket(3, Day(2024, 12, 31, 23, 59), {{2, 2}, {1, 31}, {1, 4}});  // the drug twice
    Ticket(4, Day(2025, 2, 28, 22, 0), {{5, 3}, {1, 10}}, /*state=*/1);
    Ticket(5, Day(2025, 3, 1, 0, 0), {{1, 12}, {3, 1}});
    Ticket(6, Day(2025, 4, 10, 23, 0), {{1, 45}});
    Ticket(7, Day(2025, 4, 11, 8, 0), {{1, 7}});                   // after the range
    TicketFor(2, 1);
    TicketFor(3, 2);
    TicketFor(5, 1);
    TicketFor(6, 2);
  }
};

}  // namespace movement_test
