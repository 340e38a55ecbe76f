-- Loaded by the Ardour scripts after they load a program: the program
-- reaches the processor in its next blocks, which tell the host. Waits until
-- the six values Ardour shows are those named in WIDEON_PROGRAM_VALUES
-- ("%.9g" each, blank between), for at most 30 s on a busy machine, and
-- prints the values shown last: the test judges that line.
function wait_for_program_values(insert)
  local want = os.getenv("WIDEON_PROGRAM_VALUES")
  local function shown()
    local values = {}
    for i = 0, 5 do values[#values + 1] = string.format("%.9g", ARDOUR.LuaAPI.get_plugin_insert_param(insert, i, false)) end
    return table.concat(values, " ")
  end
  local values = shown()
  for _ = 1, 600 do
    if values == want then break end
    ARDOUR.LuaAPI.usleep(50000)
    values = shown()
  end
  print("values " .. values)
end
