#pragma once

// web::InfoWindowView: implements program::InfoView on the page: the window-like panel
// "InfoText" with one read-only text box, scroll bars both ways, that the
// model places to fill the client area.

#include "program/Views.h"
#include "web/Window.h"

namespace program {
class InfoWindow;
}

namespace web {

class InfoWindowView final : public Window<program::InfoView> {
public:
    explicit InfoWindowView(program::InfoWindow &model);

    // program::InfoView
    void setText(const std::string &text) override;
    program::PixelSize clientSize() const override;
    void setTextBoxPlace(const program::PixelRect &place) override;

private:
    void userClosed() override;
    void onReport(Report event, int a, int b) override;

    program::InfoWindow &model_;
};

} // namespace web
