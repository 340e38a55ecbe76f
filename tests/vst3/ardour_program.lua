-- Ardour 7, headless on its Dummy back end: loads the VST3 by name into a
-- new session's track, lists the four programs as presets and loads "L-R",
-- then prints the values it shows once the program has reached the
-- processor, for ardour_program_test.sh to check.
AudioEngine:set_backend("None (Dummy)", "", "")
local dir = os.getenv("WIDEON_SESSION_DIR")
local s = create_session(dir .. "/session", "session", 48000)
if not s then print("no session") os.exit(1) end
local p = ARDOUR.LuaAPI.new_plugin(s, "wideon (Optimized)", ARDOUR.PluginType.VST3, "")
if p:isnil() then print("no plugin") os.exit(1) end
local plug = p:to_insert():plugin(0)
print("name " .. plug:name())
print("maker " .. plug:maker())
for _, label in ipairs({"Init", "L+R", "L-R", "LR Swap"}) do
  local preset = plug:preset_by_label(label)
  if preset then print("preset " .. preset.label .. " " .. preset.uri) end
end
local tracks = s:new_audio_track(2, 2, nil, 1, "t", ARDOUR.PresentationInfo.max_order, ARDOUR.TrackMode.Normal, true)
tracks:front():add_processor_by_index(p, 0, nil, true)
print("loaded " .. tostring(plug:load_preset(plug:preset_by_label("L-R"))))
dofile(os.getenv("WIDEON_LUA_DIR") .. "/ardour_program_values.lua")
wait_for_program_values(p:to_insert())
close_session()
