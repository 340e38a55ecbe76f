-- Ardour 7, headless on its Dummy back end: a track whose first processor
-- makes the test signal (ardour_test_signal.lua) and whose second is the
-- VST3 with its program "L-R" loaded; the session's first second exported
-- from the master bus as 32-bit float WAV (the export preset of
-- ardour_float_wav.preset), once with the plug-in and once without it, into
-- WIDEON_SESSION_DIR/wet and /dry, for ardour_render_test.sh to compare.
AudioEngine:set_backend("None (Dummy)", "", "")
local dir = os.getenv("WIDEON_SESSION_DIR")
local s = create_session(dir .. "/session", "session", 48000)
if not s then print("no session") os.exit(1) end
local signal = ARDOUR.LuaAPI.new_luaproc(s, "Wideon test signal")
if signal:isnil() then print("no test signal") os.exit(1) end
local p = ARDOUR.LuaAPI.new_plugin(s, "wideon (Optimized)", ARDOUR.PluginType.VST3, "")
if p:isnil() then print("no plugin") os.exit(1) end
local tracks = s:new_audio_track(2, 2, nil, 1, "t", ARDOUR.PresentationInfo.max_order, ARDOUR.TrackMode.Normal, true)
local track = tracks:front()
track:add_processor_by_index(signal, 0, nil, true)
track:add_processor_by_index(p, 1, nil, true)
local plug = p:to_insert():plugin(0)
print("loaded " .. tostring(plug:load_preset(plug:preset_by_label("L-R"))))
dofile(os.getenv("WIDEON_LUA_DIR") .. "/ardour_program_values.lua")
wait_for_program_values(p:to_insert())

local function export(name)
  local e = s:simple_export()
  if not e:set_preset("0b9d4c7e-5a61-4f2b-8e3d-71c2a9f05b18") then print("no export preset") os.exit(1) end
  e:set_folder(dir .. "/" .. name)
  e:set_range(0, 48000)
  if e:run_export() then print("exported " .. name) end
  io.stdout:flush()
end
export("wet")
p:deactivate()
export("dry")
close_session()
