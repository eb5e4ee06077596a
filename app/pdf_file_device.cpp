/*
 * Keeps each submitted page in memory and, when destroyed, writes them all to the file as one PDF;
 * measuring goes through the same text-width code the pages are drawn with.
 */
#include "app/pdf_file_device.h"

#include <QGuiApplication>
#include <cstdlib>
#include <system_error>

#include "ui/page_painter.h"

namespace app {

PdfFileDevice::PdfFileDevice(std::filesystem::path file)
    : util::RecordingPrintDevice({std::string(util::kPdfPrinterName)}), file_(std::move(file)) {
  // An already running application is reused; argc_ and argv_ are members because QGuiApplication
  // needs them to outlive it.
  if (QGuiApplication::instance() == nullptr) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) qputenv("QT_QPA_PLATFORM", "offscreen");
    gui_ = std::make_unique<QGuiApplication>(argc_, argv_);
  }
}

PdfFileDevice::~PdfFileDevice() {
  // The whole printout, every page in its order, in one file.
  if (!pages_.empty()) {
    // The error_code form keeps a missing file from throwing.
    std::error_code ec;
    std::filesystem::remove(file_, ec);
    ui::WritePdfPages(file_, pages_);
  }
}

double PdfFileDevice::MeasureText(std::string_view text, double points, bool bold) const {
  return ui::PrintedTextWidth(text, points, bold);
}

bool PdfFileDevice::SubmitPage(const util::PrintedPage& page) {
  pages_.push_back(page);
  return true;
}

}  // namespace app
