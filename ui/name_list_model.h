#pragma once
// A list of names held by a screen's logic, shown by a QListView: the names
// stay UTF-8 in the logic's vector and become Qt strings only for the rows
// the view draws, so a list of 30000 names is refilled in a few milliseconds.

#include <QAbstractListModel>
#include <QListView>
#include <string>
#include <vector>

namespace ui {

class NameListModel : public QAbstractListModel {
  Q_OBJECT
 public:
  // The names are read from `names`, which outlives the model.
  explicit NameListModel(const std::vector<std::string>& names, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;

  // The vector has changed: the view reads it again.
  void Reset();
  // The text of row `row` (empty outside the list).
  QString text(int row) const;

 private:
  const std::vector<std::string>& names_;
};

// A read-only list view over a NameListModel, made for long lists: rows of
// one height, laid out in batches.
QListView* NameListView(NameListModel* model, QWidget* parent, const char* name);

}  // namespace ui
