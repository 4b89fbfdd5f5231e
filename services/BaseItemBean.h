#pragma once

namespace Logic::Scripts::ListView {

// Base of every list row record; the list views mark the selected row.
class BaseItemBean {
public:
    virtual ~BaseItemBean() = default;

    bool Selected = false;
};

}
