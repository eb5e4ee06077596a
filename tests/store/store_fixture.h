#pragma once
// A run of the administration store (program type 1004) over a temporary
// program folder, with builders of drugs, recipients and orders and the
// scripts of the store's dialogs.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "core/settings.h"
#include "storage/hospital_record.h"
#include "storage/record_file.h"
#include "store/fff_ds_idara.h"
#include "tests/dispensing/dispensing_fixture.h"

namespace store_test {

// What the drug pick dialog is given: the drug's name, the requirement and
// the quantity typed; with `ok` false the dialog is cancelled.
struct Pick {
  std::string name;
  std::string need;
  std::string quantity;
  bool ok = true;
};

class StoreFixture : public dispensing_test::DispensingFixture {
 protected:
  StoreFixture() { app.settings().setProgramType(core::kAdministrationStore); }

  storage::TicketRecord& Order(std::int32_t n) {
    return app.tickets()[static_cast<std::size_t>(n)];
  }

  // An open order with a permit number and a recipient.
  storage::TicketRecord& PutOrder(std::size_t n, double date, std::int32_t recipient,
                                  std::int32_t permit, std::initializer_list<dispensing_test::Line> lines,
                                  std::int16_t state = 1) {
    auto& t = PutTicket(n, date, lines, state);
    t.setPatientIndex(recipient);
    t.setManualVoucherNo(permit);
    return t;
  }

  void PutRecipient(std::size_t n, const std::string& name) {
    ASSERT_TRUE(app.patients()[n].setName(name));
  }

  // The drug pick dialog answers with the pick, on any workstation's script.
  static void ScriptPick(testing_support::ScriptedInteraction& on, const Pick& pick) {
    on.screens[std::string(store::FFFDSIdara::kName)] = [pick](util::ModalScreen& screen) {
      auto& dialog = static_cast<store::FFFDSIdara&>(screen);
      if (!pick.ok) {
        dialog.Cancel();
        return;
      }
      dialog.SetTttSearch(pick.name);
      if (!dialog.List1().empty()) dialog.ChooseName(dialog.List1().front());
      dialog.TttNeed = pick.need;
      dialog.TttQuant = pick.quantity;
      dialog.Ok();
    };
  }
  void ScriptPick(const Pick& pick) { ScriptPick(ui, pick); }

  storage::HospitalRecord HospitalInFile(std::size_t n) const {
    storage::HospitalRecord h;
    (void)storage::ReadRecords(DataFile("hospitals.vlk"), storage::HospitalRecord::kLength, n, 1,
                               h.bytes());
    return h;
  }
};

}  // namespace store_test
