-- Makes the sample game's sounds: short generated tones, written as 16-bit mono WAV files, and
-- the farm's music as Ogg Vorbis through oggenc (vorbis-tools). Run from the repository root:
--
--   lua5.4 demo/sounds/make_sounds.lua
--
-- The files it writes are committed; run it again only to change them.
local kRate = 22050
local kOut = "demo/assets/audio/"

local function Note(name)
  local semitones = { C = -9, D = -7, E = -5, F = -4, G = -2, A = 0, B = 2 }
  local letter, octave = name:sub(1, 1), tonumber(name:sub(2))
  return 440 * 2 ^ ((semitones[letter] + 12 * (octave - 4)) / 12)
end

-- A plucked tone: a sine and its octave under a fast attack and an exponential decay.
local function Pluck(samples, start, seconds, hertz, level)
  local first = math.floor(start * kRate)
  for i = 0, math.floor(seconds * kRate) - 1 do
    local t = i / kRate
    local envelope = math.min(1, t * 200) * math.exp(-4 * t / seconds)
    local value = math.sin(2 * math.pi * hertz * t) + 0.3 * math.sin(4 * math.pi * hertz * t)
    local at = first + i + 1
    samples[at] = (samples[at] or 0) + level * envelope * value
  end
end

local function WriteWav(path, samples, frames)
  local data = {}
  for i = 1, frames do
    local value = math.max(-1, math.min(1, samples[i] or 0))
    data[i] = string.pack("<i2", math.floor(value * 32767 + 0.5))
  end
  local body = table.concat(data)
  local file = assert(io.open(path, "wb"))
  file:write("RIFF", string.pack("<I4", 36 + #body), "WAVE", "fmt ",
             string.pack("<I4I2I2I4I4I2I2", 16, 1, 1, kRate, kRate * 2, 2, 16),
             "data", string.pack("<I4", #body), body)
  file:close()
end

local function Tune(notes, beat, level)
  local samples = {}
  for i, note in ipairs(notes) do
    if note ~= "-" then Pluck(samples, (i - 1) * beat, beat * 1.8, Note(note), level) end
  end
  return samples, math.floor(#notes * beat * kRate)
end

-- The harvest: a rising two-note chime.
local harvest, harvestFrames = Tune({ "E5", "A5", "-" }, 0.12, 0.5)
WriteWav(kOut .. "harvest.audio", harvest, harvestFrames)

-- The sparkle: three quick high notes.
local sparkle, sparkleFrames = Tune({ "C6", "E6", "G6", "-" }, 0.06, 0.25)
WriteWav(kOut .. "sparkle.audio", sparkle, sparkleFrames)

-- The music: eight bars of a slow loop over a bass, 8 seconds.
local melody = { "C4", "E4", "G4", "E4", "F4", "A4", "C5", "A4", "G4", "B4", "D5", "B4",
                 "C5", "G4", "E4", "-" }
local music, musicFrames = Tune(melody, 0.5, 0.25)
for bar, root in ipairs({ "C3", "F3", "G3", "C3" }) do Pluck(music, (bar - 1) * 2, 2, Note(root), 0.2) end
local wav = os.tmpname()
WriteWav(wav, music, musicFrames)
assert(os.execute("oggenc --quiet -q 2 -o " .. kOut .. "farm_music.audio " .. wav))
os.remove(wav)
