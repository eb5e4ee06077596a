/*
 * Presents a referenced vector of UTF-8 names as a flat list model, converting a row to a Qt
 * string only when that row is asked for. The model never copies the vector, so the owner changes
 * it and then calls Reset to make views read it again.
 */
#include "ui/name_list_model.h"

#include "ui/style.h"

namespace ui {

NameListModel::NameListModel(const std::vector<std::string>& names, QObject* parent)
    : QAbstractListModel(parent), names_(names) {}

int NameListModel::rowCount(const QModelIndex& parent) const {
  // A valid parent means a request for child rows, and a flat list has none; only the root reports
  // the vector's size.
  return parent.isValid() ? 0 : static_cast<int>(names_.size());
}

QVariant NameListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= static_cast<int>(names_.size())) return {};
  // The same text serves both display and accessibility; any other role gets an empty QVariant.
  if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) return text(index.row());
  return {};
}

void NameListModel::Reset() {
  // An empty begin/end pair is enough: the vector has already changed, and the reset makes views
  // drop their cached rows and call rowCount and data again.
  beginResetModel();
  endResetModel();
}

QString NameListModel::text(int row) const {
  // Negative and past-the-end rows both give an empty string rather than reading outside the
  // vector.
  if (row < 0 || row >= static_cast<int>(names_.size())) return {};
  return Q(names_[static_cast<std::size_t>(row)]);
}

QListView* NameListView(NameListModel* model, QWidget* parent, const char* name) {
  auto* view = new QListView(parent);
  view->setObjectName(QString::fromLatin1(name));
  view->setModel(model);
  // With uniform sizes the view can skip measuring each row. The batched mode lays items out 200
  // at a time, keeping long lists responsive while they fill.
  view->setUniformItemSizes(true);
  view->setLayoutMode(QListView::Batched);
  view->setBatchSize(200);
  view->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view->setSelectionMode(QAbstractItemView::SingleSelection);
  return view;
}

}  // namespace ui
