// The effect creates its editor through this, knowing no editor class.
#pragma once

class AEffEditor;
class AudioEffect;

// [any] A new editor for the effect, registered with it; the effect owns it.
AEffEditor* createEditor(AudioEffect* effect);
