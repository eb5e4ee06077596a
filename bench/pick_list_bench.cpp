// The recipient pick list as the user meets it: one keystroke in its search
// box that lists every one of the 30000 recipients, from the key to the list
// laid out and drawn (offscreen).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QListView>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/app.h"
#include "dispensing/form_ptnt.h"
#include "storage/data_files.h"
#include "tests/support/fakes.h"
#include "ui/form_ptnt_view.h"

namespace {

void BM_PickListKeystrokeListsAllRecipients(benchmark::State& state) {
  testing_support::TempFolder folder;
  testing_support::FakePlatform platform{folder.path()};
  testing_support::FakeClock clock{45800.5};
  testing_support::ScriptedInteraction interaction;
  core::App app(clock, platform, interaction);
  std::filesystem::create_directories(app.DataFolder());
  app.settings().setProgramType(1001);
  for (std::size_t p = 1; p <= storage::kMaxPatients; ++p) {
    if (!app.patients()[p].setName("مريض رقم " + std::to_string(p))) std::abort();
  }
  dispensing::FFFPTNT logic(app);
  ui::FormPtntView view(logic);
  view.resize(420, 700);
  view.show();
  QApplication::processEvents();

  // Every name holds both texts, so each keystroke lists all of them.
  const QString texts[] = {QStringLiteral("م"), QStringLiteral("مر")};
  int i = 0;
  for (auto _ : state) {
    view.text1()->setText(texts[i++ % 2]);
    view.list1()->viewport()->repaint();
    QApplication::processEvents();
  }
  if (view.names()->rowCount() != static_cast<int>(storage::kMaxPatients)) {
    state.SkipWithError("the list does not hold every recipient");
  }
  state.counters["rows"] = view.names()->rowCount();
}
BENCHMARK(BM_PickListKeystrokeListsAllRecipients)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
