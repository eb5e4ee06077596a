/*
 * Checks that ForEachTicketLine visits, in ticket then line order, only the lines holding a drug
 * on tickets up to the settings' ticket count, and that SumOfTicketLineQuantities adds just those
 * quantities: 2 + 4 + 1 = 7.
 */
#include "reports/ticket_lines.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/app.h"
#include "tests/support/fakes.h"

namespace {

TEST(TicketLines, VisitsEveryLineWithADrugOfTheCountedTicketsInOrder) {
  testing_support::TempFolder temp;
  testing_support::FakeClock clock;
  testing_support::FakePlatform platform{temp.path()};
  testing_support::ScriptedInteraction interaction;
  core::App app{clock, platform, interaction};
  app.settings().setTicketCount(3);
  app.tickets()[1].setDrugIndex(1, 5);
  app.tickets()[1].setQuantity(1, 2);
  app.tickets()[1].setDrugIndex(3, 7);  // a gap at line 2
  app.tickets()[1].setQuantity(3, 4);
  app.tickets()[3].setDrugIndex(30, 9);
  app.tickets()[3].setQuantity(30, 1);
  // Ticket 4 lies past the count of 3, so its quantity of 100 is neither visited nor summed;
  // ticket 2 has no lines and yields nothing.
  app.tickets()[4].setDrugIndex(1, 9);  // past the ticket count
  app.tickets()[4].setQuantity(1, 100);

  std::vector<std::vector<int>> seen;
  reports::ForEachTicketLine(app, [&](const reports::TicketLine& l) {
    seen.push_back({l.ticket, l.line, l.drug, l.quantity});
  });

  EXPECT_EQ(seen, (std::vector<std::vector<int>>{{1, 1, 5, 2}, {1, 3, 7, 4}, {3, 30, 9, 1}}));
  EXPECT_EQ(reports::SumOfTicketLineQuantities(app), 7);
}

}  // namespace
