ardour {
	["type"]    = "dsp",
	name        = "Wideon test signal",
	category    = "Utility",
	license     = "MIT",
	author      = "Tessel studio",
	description = [[A repeatable stereo signal for the tests: each sample a hash of its position on the timeline and its channel, scaled to -0.5 .. 0.5 in steps of 2^-24 (exact in single precision), so every pass over the same range gives the same samples.]]
}

function dsp_ioconfig () return { { audio_in = 2, audio_out = 2 } } end

function dsp_run (ins, outs, n_samples)
	local position = Session:transport_sample ()
	for c = 1, 2 do
		local o = outs[c]:array ()
		for s = 1, n_samples do
			local x = ((position + s - 1 + c * 1000003) * 2654435761) % 4294967296
			x = ((x ~ (x >> 15)) * 2246822519) % 4294967296 >> 8
			o[s] = (x - 8388608) / 16777216
		end
	end
end
