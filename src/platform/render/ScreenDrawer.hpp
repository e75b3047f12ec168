#pragma once

class RenderBackend;

// Something drawn in screen pixels after the world and its post-processing: the UI
// canvas, debug overlays. Register with the scene's RenderWorld (AddScreenDrawer in
// OnEnable, RemoveScreenDrawer in OnDisable); drawers run by ScreenDrawOrder (lower
// first), then by registration. DrawScreen must only draw: it may not create or destroy
// objects or change registrations.
class ScreenDrawer {
public:
    virtual ~ScreenDrawer() = default;
    virtual int ScreenDrawOrder() const { return 0; }
    virtual void DrawScreen(RenderBackend& backend) = 0;
};
