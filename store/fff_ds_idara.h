#pragma once
// The drug pick dialog of the store's orders "اضافة صنف الي طلبية": a drug
// searched by name, the recipient's earlier orders of it, its balance and
// the recipient's average monthly use, and the requirement and quantity to
// enter.
//
// Results: the chosen drug in the run's CurrentDrugNo (0 = none), the
// quantity in the run's DialogResult and the requirement in
// `requirement()`, each as the text of its numeric value.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/app.h"
#include "util/clock.h"
#include "util/grid.h"
#include "util/interaction.h"

namespace store {

// One earlier order of a drug: the order, its date and the quantity of its
// first line holding the drug.
struct EarlierOrder {
  std::int32_t order = 0;
  util::OleDate date = 0;
  std::int32_t quantity = 0;
};

// Every order 1..500000 (within the ticket table) whose recipient is
// `recipient` and which holds the drug, in order number: one pass over the
// orders.
std::vector<EarlierOrder> OrdersOfDrug(const core::App& app, std::int32_t recipient,
                                       std::int32_t drug);

class FFFDSIdara : public util::ModalScreen {
 public:
  static constexpr std::string_view kName = "FFFDSIdara";
  static constexpr std::string_view kCaption = "اضافة صنف الي طلبية";
  static constexpr std::string_view kSearchCaption = "ابحث";
  static constexpr std::string_view kGridCaption = "سجل المنصرف";
  static constexpr std::string_view kRateCaption = "معدل الصرف";
  static constexpr std::string_view kBalanceCaption = "الرصيد الحالي";
  static constexpr std::string_view kNeedCaption = "المطلوب";
  static constexpr std::string_view kQuantityCaption = "المنصرف";
  static constexpr std::string_view kOkCaption = "OK";
  static constexpr std::string_view kCancelCaption = "Cancel";
  static constexpr std::string_view kNotEnough = "الرصيد غير كاف";
  static constexpr std::string_view kGridWidths = "60-2205-1500";
  // The history grid is emptied to this many rows (the header included).
  static constexpr int kBlankRows = 20;

  // Where the input focus belongs; the view follows it.
  enum class Focus { Search, List, Need, Quantity };

  // Opening for the recipient `passedMostashfa`: the keyboard goes to
  // Arabic, the results are reset (no drug, quantity "0").
  FFFDSIdara(core::App& app, std::int32_t passedMostashfa);
  std::string_view ScreenName() const override { return kName; }

  // Typing in the search box: the drugs whose names hold the words, in
  // drug order.
  void SetTttSearch(std::string text);
  // Enter or the down arrow in the search box.
  void EnterInSearch() { focus_ = Focus::List; }
  // A name chosen from the list: the recipient's earlier orders of it, its
  // balance and the average.
  void ChooseName(const std::string& name);
  // Enter or space on the list; Enter in the requirement box; Enter in the
  // quantity box confirms.
  void EnterInList() { focus_ = Focus::Need; }
  void EnterInNeed() { focus_ = Focus::Quantity; }
  void EnterInQuantity() { Ok(); }

  void Ok();
  void Cancel();
  // A click on the grid: its column widths to the clipboard.
  void ClickGrid();

  // The entry boxes, written by the view as the user types.
  std::string TttNeed;
  std::string TttQuant;

  const std::string& TttSearch() const { return search_; }
  const std::vector<std::string>& List1() const { return list1_; }
  const std::string& LLLMostashfa() const { return lllMostashfa_; }
  const std::string& LLLMoadalSarf() const { return lllMoadalSarf_; }
  const std::string& LLLStokNow() const { return lllStokNow_; }
  util::Grid& Xxx() { return xxx_; }
  const util::Grid& Xxx() const { return xxx_; }
  Focus focus() const { return focus_; }
  bool closed() const { return closed_; }

  // The results.
  std::int32_t passedMostashfa() const { return recipient_; }
  std::int32_t chosenDrug() const { return drug_; }
  const std::string& requirement() const { return requirement_; }

 private:
  core::App& app_;
  std::int32_t recipient_ = 0;
  std::int32_t drug_ = 0;
  std::string search_;
  std::vector<std::string> list1_;
  std::string lllMostashfa_;
  std::string lllMoadalSarf_;
  std::string lllStokNow_;
  std::string requirement_;
  util::Grid xxx_;
  Focus focus_ = Focus::Search;
  bool closed_ = false;
};

}  // namespace store
