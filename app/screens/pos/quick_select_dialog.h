#pragma once
// "Select Item": the items a partial entry matched. A tap adds the typed quantity (sign included,
// shown in the title) of that item; a click outside adds nothing. Past EntryGrammar::kChooserShown
// matches the list ends in a line that counts the rest instead of laying them out.
#include "screens/pos/pos_overlay.h"
#include "records/item.h"

#include <functional>
#include <vector>

class QListWidget;

class QuickSelectDialog : public PosOverlay {
    Q_OBJECT
public:
    // `onPick` gets the chosen item's index in `items`.
    QuickSelectDialog(QWidget* anchor, const RecordList<Item>& items, const std::vector<int>& candidates, double qty,
                      const QString& currency, std::function<void(int)> onPick);
    QListWidget* list() const { return m_list; }
    void pick(int row);

private:
    QListWidget* m_list;
    std::vector<int> m_candidates;
    std::function<void(int)> m_onPick;
};
