#pragma once

#include <QFrame>

namespace vellum::platform {

// A raised, bevelled 3-D panel that holds other controls at absolute positions.
class Panel3D : public QFrame {
    Q_OBJECT
public:
    explicit Panel3D(QWidget* parent = nullptr);
};

} // namespace vellum::platform
