#include "editor/wideon_gui.h"

#include "editor/editor_layout.h"
#include "engine/parameter_texts.h"
#include "resources/resource_ids.h"

namespace {

constexpr CImageSet kBackgroundImages{kBackgroundId, kBackground2xId, kBackground3xId};
constexpr CImageSet kSliderTrackImages{kSliderTrackId, kSliderTrack2xId, kSliderTrack3xId};
constexpr CImageSet kSliderHandleImages{kSliderHandleId, kSliderHandle2xId, kSliderHandle3xId};

constexpr CColor kTitleColor{160, 24, 48, 255};
constexpr CColor kTitleBack{128, 128, 128, 128};
constexpr CColor kValueColor{0, 255, 128, 255};

}  // namespace

WideonGui::WideonGui(EditorParameters& parameters) : parameters(parameters) { setLayoutRect(editorlayout::kPanel); }

// The owner closes the editor before deleting it.
WideonGui::~WideonGui() = default;

bool WideonGui::open(void* parentWindow) {
    if (frame) close();  // a second open without a close must not leave the first frame behind
    if (!AEffGUIEditor::open(parentWindow)) return false;
    frame = new CFrame(getLayoutRect(), parentWindow, this, getScale());
    if (!frame->windowMade()) {
        // Nothing can be shown (no display, a parent that does not exist
        // there): the host hears so rather than keep an empty editor.
        close();
        return false;
    }
    buildViews();
    return true;
}

void WideonGui::buildViews() {
    // Views are laid out at 1x; the frame gives them its scale.
    const CScale& scale = frame->getScale();
    CBitmap* track = new CBitmap(kSliderTrackImages, scale);
    CBitmap* handle = new CBitmap(kSliderHandleImages, scale);
    CBitmap* background = new CBitmap(kBackgroundImages, scale);
    frame->setBackground(background);

    const int32_t minPos = editorlayout::row(0).slider.left + 1;
    const int32_t maxPos = minPos + track->getWidth() - handle->getWidth() - 1;
    const CPoint offset{0, 0};
    for (int32_t i = 0; i < kNumParams; ++i) {
        sliders[i] =
            new CHorizontalSlider(editorlayout::row(i).slider, this, i, minPos, maxPos, handle, track, offset, kLeft);
        frame->addView(sliders[i]);
    }

    titleLabel = new CTextLabel(editorlayout::kTitle, "WIDEON", nullptr, 0);
    titleLabel->setFont(kNormalFontBig);
    titleLabel->setFontColor(kTitleColor);
    titleLabel->setBackColor(kTitleBack);
    titleLabel->setFrameColor(kTitleBack);
    frame->addView(titleLabel);

    for (int32_t j = 0; j < kNumParams; ++j) {
        char text[kParameterTextLen + 1] = {};
        parameters.getParameterName(j, text);
        frame->addView(new CTextLabel(editorlayout::row(j).name, text, nullptr, 0));
    }

    for (int32_t k = 0; k < kNumParams; ++k) {
        char text[kParameterTextLen + 1] = {};
        parameters.getParameterDisplay(k, text);
        valueLabels[k] = new CTextLabel(editorlayout::row(k).value, text, nullptr, 0);
        valueLabels[k]->setFontColor(kValueColor);
        valueLabels[k]->setHoriAlign(kRightText);
        frame->addView(valueLabels[k]);
    }

    track->forget();
    handle->forget();
    background->forget();

    rowsLive.store(true, std::memory_order_release);
    for (int32_t i = 0; i < kNumParams; ++i) parameterChanged(i);
    applyPendingRows();
}

void WideonGui::close() {
    // The gate shuts before the marks are cleared. A setParameter already past it may still leave
    // a bit, which does no harm: without a frame nothing applies it, and the next open rereads all
    // rows.
    rowsLive.store(false, std::memory_order_release);
    pendingRows.store(0, std::memory_order_relaxed);
    // Closed from inside one of its own events, the frame lives on until
    // that event returns, taking no more input.
    CFrame* closing = frame;
    // Cleared before the frame closes, so an idle, key or input call arriving during the teardown
    // finds no frame and leaves the dying views alone.
    frame = nullptr;
    if (closing) closing->close();
    AEffGUIEditor::close();
}

void WideonGui::parameterChanged(int32_t index) {
    if (!rowsLive.load(std::memory_order_acquire)) return;  // closed: the next open reads the values
    if (index < 0 || index >= kNumParams) return;
    pendingRows.fetch_or(1u << index, std::memory_order_release);
}

void WideonGui::applyPendingRows() {
    // A change after its bit was taken sets the bit again and comes next time.
    const uint32_t rows = pendingRows.exchange(0, std::memory_order_acq_rel);
    for (int32_t i = 0; i < kNumParams; ++i) {
        if (!(rows & (1u << i))) continue;
        // Slider and text both come from the parameters as they are now, so several marks on one
        // row cost a single refresh.
        sliders[i]->setValue(parameters.getParameter(i));
        char text[kParameterTextLen + 1] = {};
        parameters.getParameterDisplay(i, text);
        valueLabels[i]->setText(text);
    }
}

bool WideonGui::onKeyDown(int32_t virtualKey, uint32_t modifiers) {
    if (frame) applyPendingRows();
    return AEffGUIEditor::onKeyDown(virtualKey, modifiers);
}

void WideonGui::beforeWindowInput() {
    if (frame) applyPendingRows();
}

void WideonGui::idle() {
    if (frame) applyPendingRows();
    AEffGUIEditor::idle();
}

void WideonGui::valueChanged(CControl* control) {
    const int32_t tag = control->getTag();
    // The labels are made without a listener, so it is the sliders, tagged 0 to 5, that report
    // here.
    if (tag < kNumParams) parameters.setParameterByUser(tag, control->getValue());
}

bool WideonGui::beginEdit(int32_t index) {
    parameters.beginEdit(index);
    return true;
}

bool WideonGui::endEdit(int32_t index) {
    parameters.endEdit(index);
    return true;
}
