#pragma once

class BaseGridView;
namespace engine::ui {
class ListItem;
}

// A grid row built from a template of its own shows one record in its first cell: the cell is
// activated and bound to record `beanIndex` (its position too) with the grid's tap action and
// no background action. Returns `item`; a row without cells is returned as it is.
engine::ui::ListItem* BindFirstCell(BaseGridView& grid, engine::ui::ListItem* item, int beanIndex);
