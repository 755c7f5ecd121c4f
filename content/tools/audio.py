"""Voices, sound effects and the background tune of the content tree.

build(src, out, jobs) writes mono Ogg Vorbis clips under out/audio/:

- voices, synthesised offline with Festival and its US English HTS voice (cmu_us_slt_arctic_hts):
  every word of every list in src/words/ as audio/dolch/WORD, and the fixed lines of
  src/voice/lines.tsv (letters, praise, encouragement, questions, pet names);
- effects, made with sox from the recipes below (audio/fx/..., audio/kidsapplause,
  audio/win-fx);
- the background tune audio/music/background, from the score src/audio-src/background-tune.txt,
  rendered so that it loops without a seam.

Every clip is trimmed of silence at both ends (a spoken chain waits exactly a clip's length),
brought to a common loudness for its kind and encoded with a fixed stream serial, so the same
inputs give the same bytes. out/audio/.stamps.json remembers a hash of each clip's inputs and
recipe; a clip whose hash is unchanged and whose file exists is not made again.
"""
import hashlib
import json
import math
import os
import random
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import wave
import zlib
from concurrent.futures import ProcessPoolExecutor
from pathlib import Path

STAMPS = ".stamps.json"
# Goes into every clip's hash: raise it after changing code whose effect the recipes below do
# not spell out (write_applause, the voice trimming, levelling), to remake every clip.
RECIPE_VERSION = 3
VOICE = "cmu_us_slt_arctic_hts"
# The voice's own pace: slower or faster, its words come out less clearly
# (content/tools/voice_check.py measures that).
VOICE_RATE = 1.0
# The voice is lowered (the engine ignores its own pitch settings) by making it with shorter
# frames than its own (VOICE_FRAME_PERIOD samples instead of the voice file's 160, at 32 kHz)
# and playing that slower by the same factor: every sound takes its own time again, and pitch
# and resonances move down by 2.3 semitones (median pitch about 149 Hz instead of 170), a
# calmer, lower woman's voice whose words come out clearer. A pitch shift after synthesis
# (sox "pitch") would instead cut the sound into short overlapping pieces and lap them,
# which blurs the starts of sounds; content/tools/voice_check.py hears the difference.
VOICE_FRAME_PERIOD = 140
VOICE_OWN_FRAME_PERIOD = 160
FX_RATE_HZ = 44100
OGG_QUALITY = 3

# Loudness targets, dBFS. Voices and effects are matched on their loudest 50 ms (a short word
# and a long sentence then sound equally loud); the tune on its overall level, well below the
# voices so speech always stands out over it.
LEVELS = {
    "voice": {"measure": "window", "target": -11.0},
    "fx": {"measure": "window", "target": -15.0},
    "music": {"measure": "rms", "target": -25.0},
}
PEAK_LIMIT_DB = -1.0
# Kept before and after the trimmed sound, so a clip never starts on a hard edge.
PAD_S = 0.03
EDGE_FADE_S = 0.006
SILENCE_DB = "-60d"
# Voices are cut at the voice's own phone timings (the leading and trailing pause end and
# begin there), which keeps soft plosive bursts that a level threshold would clip; the
# release of a final consonant gets this much more.
VOICE_TAIL_S = 0.02
# The voice ends a final vowel or "r", "l", "m" at full level and lets it die away over the
# first few tens of ms of its trailing pause: a cut whose last 10 ms are still within
# ABRUPT_DB of the loudest 50 ms would end the word on a fade at full level. Such a clip is cut later instead, where its sound last comes
# within DECAY_DB of the loudest (looked for up to DECAY_REACH_S past the pause), plus
# DECAY_AFTER_S.
ABRUPT_DB = -25.0
DECAY_DB = -40.0
DECAY_REACH_S = 0.1
DECAY_AFTER_S = 0.005
# The voice opens a vowel with a hard attack (full level within 8 ms, like a glottal stop:
# "ee" comes out close to "bee"); a clip whose speech starts on a vowel fades in over this
# long instead (an S-shaped rise), the way a vowel starts in calm speech. The voice often
# waits a little after its leading pause before the vowel sounds, so such a clip is cut where
# the sound first comes within VOWEL_START_DB of its loudest 50 ms (its own silence before
# that only goes) and the rise starts there.
VOWEL_FADE_S = 0.05
VOWEL_START_DB = -45.0
VOWELS = {"aa", "ae", "ah", "ao", "aw", "ax", "ay", "eh", "er", "ey", "ih", "iy", "ow", "oy",
          "uh", "uw"}

# A clip of one word, perhaps called out ("Awesome!").
WORD_RE = re.compile(r"^[A-Za-z']+[!.?]?$")
LIST_WORD_RE = re.compile(r"^[a-z][a-z'-]*$")
MUSIC_PATH = "audio/music/background"


# ----------------------------------------------------------------------------- sources


def read_words(src: Path) -> list:
    """Every word of every word list, once, in a stable order."""
    words = set()
    root = src / "words"
    for path in sorted(root.rglob("*.txt")) if root.is_dir() else []:
        for line in path.read_text(encoding="utf-8").splitlines():
            word = line.strip()
            if not word:
                continue
            # A word names a file: anything but one lower-case word is refused here (the word
            # list test names it too).
            if not LIST_WORD_RE.match(word):
                print(f"audio: skipping {word!r} in {path}: not one lower-case word",
                      file=sys.stderr)
                continue
            words.add(word)
    return sorted(words)


def read_tsv(path: Path) -> list:
    rows = []
    if not path.is_file():
        return rows
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        if not line.strip() or line.lstrip().startswith("#"):
            continue
        parts = line.split("\t")
        if len(parts) != 2 or not parts[0].strip() or not parts[1].strip():
            raise SystemExit(f"{path}:{number}: expected 'key<TAB>value'")
        rows.append((parts[0].strip(), parts[1].strip()))
    return rows


def read_lexicon(path: Path) -> dict:
    """word -> Festival lexical entry text, e.g. ("live" nil (((l ih v) 1)))."""
    entries = {}
    for word, phones in read_tsv(path):
        syllables = []
        for syllable in phones.split(" . "):
            stress = 1 if re.search(r"[a-z]+1\b", syllable) else 0
            plain = re.sub(r"(?<=[a-z])[012]\b", "", syllable).split()
            if not plain:
                raise SystemExit(f"{path}: empty syllable for {word!r}")
            syllables.append(f"(({' '.join(plain)}) {stress})")
        entries[word] = f'({scheme_string(word)} nil ({" ".join(syllables)}))'
    return entries


def voice_clips(src: Path) -> list:
    """(path, text) for every spoken clip."""
    clips = {}
    for path, text in read_tsv(src / "voice" / "lines.tsv"):
        clips[path] = text
    for word in read_words(src):
        clips.setdefault("audio/dolch/" + word, word)
    return sorted(clips.items())


# ----------------------------------------------------------------------------- tools


def run(args, cwd=None):
    result = subprocess.run(args, cwd=cwd, capture_output=True, text=True)
    if result.returncode != 0:
        raise RuntimeError(f"{' '.join(map(str, args))} failed:\n{result.stderr.strip()}")
    return result


INSTALL_HINT = "run scripts/install-deps.sh (festival, festvox-us-slt-hts, sox, vorbis-tools)"


def require_tools():
    missing = [t for t in ("festival", "sox", "oggenc") if shutil.which(t) is None]
    if missing:
        raise SystemExit(f"audio: {', '.join(missing)} not found; {INSTALL_HINT}")


def sox(*args):
    return ["sox", "-R", "-V1", *map(str, args)]


def running_squares(samples) -> list:
    """squares[i] is the sum of the squares of the first i samples."""
    squares = [0.0]
    for v in samples:
        squares.append(squares[-1] + v * v)
    return squares


def loudest_mean_square(squares: list, rate: int) -> float:
    """The mean square of the loudest 50 ms (in 5 ms steps) of the samples behind squares."""
    count = len(squares) - 1
    window = max(1, min(count, int(0.05 * rate)))
    hop = max(1, int(0.005 * rate))
    return max((squares[i + window] - squares[i]) / window
               for i in range(0, count - window + 1, hop))


def levels(path: Path) -> dict:
    """Peak, overall RMS and loudest-50-ms RMS of a 16-bit mono WAV, in dBFS."""
    with wave.open(str(path)) as w:
        rate, count = w.getframerate(), w.getnframes()
        samples = struct.unpack(f"<{count}h", w.readframes(count))
    if not samples:
        return {"peak": -math.inf, "rms": -math.inf, "window": -math.inf}
    squares = running_squares(samples)
    loudest = loudest_mean_square(squares, rate)

    def db(mean_square):
        return 10 * math.log10(mean_square / 32768.0 ** 2) if mean_square > 0 else -math.inf

    peak = max(abs(v) for v in samples)
    return {"peak": 20 * math.log10(peak / 32768.0) if peak else -math.inf,
            "rms": db(squares[-1] / count), "window": db(loudest)}


def finish(wav: Path, level: dict, out_file: Path, path: str) -> float:
    """Levels a clip, encodes it to out_file and returns its length in seconds."""
    # Peak-normalise first: effects are mixed in floating point and may exceed full scale.
    safe = wav.with_name(wav.stem + "-safe.wav")
    run(sox(wav, "-b", "16", safe, "gain", "-n", "-3"))
    values = levels(safe)
    if not all(math.isfinite(v) for v in values.values()):
        raise RuntimeError(f"{path}: the clip is silent")
    gain = min(level["target"] - values[level["measure"]], PEAK_LIMIT_DB - values["peak"])
    levelled = wav.with_name(wav.stem + "-level.wav")
    run(sox(safe, "-b", "16", levelled, "gain", f"{gain:.2f}"))
    out_file.parent.mkdir(parents=True, exist_ok=True)
    partial = out_file.with_name(out_file.name + ".part")
    serial = zlib.crc32(path.encode("utf-8")) & 0x7FFFFFFF
    run(["oggenc", "-Q", "--serial", str(serial), "-q", str(OGG_QUALITY), "-o", partial, levelled])
    os.replace(partial, out_file)
    with wave.open(str(levelled)) as w:
        return w.getnframes() / w.getframerate()


def edge_args(fade_in=EDGE_FADE_S, shape="t"):
    # Soft edges and a short pad (each fade is a fade-in, the second on the reversed sound,
    # so sox needs no length up front).
    return ["fade", shape, fade_in, "reverse", "fade", "t", EDGE_FADE_S, "reverse",
            "pad", PAD_S, PAD_S]


def trim_args():
    # Effects: cut what is quieter than SILENCE_DB at both ends.
    return ["silence", "1", "0.002", SILENCE_DB, "reverse", "silence", "1", "0.002", SILENCE_DB,
            "reverse", *edge_args()]


def digest(data) -> str:
    text = json.dumps({"version": RECIPE_VERSION, "recipe": data}, sort_keys=True)
    return hashlib.sha256(text.encode("utf-8")).hexdigest()[:20]


# ----------------------------------------------------------------------------- voices


def voice_recipe(text: str, lexicon: dict) -> dict:
    alone = bool(WORD_RE.match(text))
    word = text.rstrip("!.?").lower()
    return {
        "kind": "voice",
        "voice": VOICE,
        "rate": VOICE_RATE,
        "text": text,
        # A word said on its own takes its entry from the lexicon; sentences keep the
        # voice's own weak forms ("the", "a", "to"), which sound natural inside a phrase.
        "lexicon": lexicon.get(word) if alone else None,
        "post": {"tail": VOICE_TAIL_S,
                 "decay": {"abrupt_db": ABRUPT_DB, "below_db": DECAY_DB, "reach": DECAY_REACH_S,
                           "after": DECAY_AFTER_S}, "frame_period": VOICE_FRAME_PERIOD,
                 "edges": edge_args(),
                 "vowel_edges": edge_args(VOWEL_FADE_S, "h"),
                 "vowel_start_db": VOWEL_START_DB},
        "level": LEVELS["voice"],
    }


def scheme_string(text: str) -> str:
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


# The voice's phrasing model places the breaks of a line, but it runs short sentences together
# ("So close! Try again." as "so close try again", without a breath): the end of a sentence
# is made a break as well, and the model's own breaks are kept.
SENTENCE_BREAKS = """
(set! wp-phrasify Phrasify)
(define (wp-sentence-end word)
  (and (string-equal (item.feat word "R:Token.parent.daughtern.name") (item.name word))
       (member_string (item.feat word "R:Token.parent.punc") '("." "!" "?"))))
(define (Phrasify utt)
  (wp-phrasify utt)
  (let ((phrase nil))
    (utt.relation.delete utt 'Phrase)
    (utt.relation.create utt 'Phrase)
    (mapcar
     (lambda (w)
       (if (null phrase) (set! phrase (utt.relation.append utt 'Phrase)))
       (item.relation.append_daughter phrase 'Phrase w)
       (if (wp-sentence-end w) (item.set_feat w "pbreak" "BB"))
       (if (or (null (item.next w)) (not (string-equal (item.feat w "pbreak") "NB")))
           (begin (item.set_name phrase (item.feat w "pbreak")) (set! phrase nil))))
     (utt.relation.items utt 'Word)))
  utt)
"""

SPEECH_BOUNDS = """
;; A lexicon entry of ours stands for the word whatever part of speech the voice's tagger
;; makes of it: the voice's own lexicon holds some words once for each part of speech ("to",
;; "read" as in "I read" and as in "I have read"), and an entry for the tagged part would
;; otherwise win over ours.
(define (wp-lex entry)
  (lex.add.entry entry)
  (mapcar (lambda (e)
            (if (cadr e) (lex.add.entry (cons (car entry) (cons (cadr e) (cddr entry))))))
          (lex.lookup_all (car entry))))
(define (wp-bound seg field)
  (if (string-equal (item.name seg) "pau") (item.feat seg field) nil))
(define (wp-say text file index)
  (let ((utt (utt.synth (eval (list 'Utterance 'Text text)))))
    (utt.save.wave utt file 'riff)
    ;; Speech runs from the end of the leading pause to the start of the trailing one; its
    ;; first phone comes last.
    (let ((segs (utt.relation.items utt 'Segment)))
      (format t "WPBOUNDS %d %f %f %s\\n" index
              (or (wp-bound (car segs) "end") 0)
              (or (wp-bound (car (last segs)) "segment_start")
                  (item.feat (car (last segs)) "end"))
              (item.name (if (and (cdr segs) (string-equal (item.name (car segs)) "pau"))
                             (cadr segs) (car segs)))))))
"""


def read_mono(wav: Path):
    """(rate, samples) of a 16-bit mono WAV."""
    with wave.open(str(wav)) as w:
        rate, frames = w.getframerate(), w.getnframes()
        return rate, struct.unpack(f"<{frames}h", w.readframes(frames))


def level_before(wav: Path, at: float, span: float) -> float:
    """The level of the span seconds of wav before at, in dB of its loudest 50 ms."""
    rate, data = read_mono(wav)
    if not data:
        return -120.0
    squares = running_squares(data)
    loudest = loudest_mean_square(squares, rate)
    hi = min(len(data), int(at * rate))
    lo = max(0, hi - max(1, int(span * rate)))
    mean = (squares[hi] - squares[lo]) / max(1, hi - lo)
    return 10 * math.log10(mean / loudest) if mean > 0 and loudest > 0 else -120.0


def sound_end(wav: Path, below_db: float) -> float:
    """Where the sound of wav last comes within below_db of its loudest 50 ms, in 1 ms steps
    (0 when it never does)."""
    rate, data = read_mono(wav)
    step = max(1, int(0.001 * rate))
    if len(data) < step:
        return 0.0
    squares = running_squares(data)
    threshold = loudest_mean_square(squares, rate) * 10 ** (below_db / 10)
    for i in range(len(data) - step, -1, -step):
        if (squares[i + step] - squares[i]) / step >= threshold:
            return (i + step) / rate
    return 0.0


def sound_start(wav: Path, start: float, end: float, below_db: float) -> float:
    """Where the sound between start and end first comes within below_db of its loudest
    50 ms, in 1 ms steps (start itself when it never does)."""
    with wave.open(str(wav)) as w:
        rate, frames = w.getframerate(), w.getnframes()
        first, last = min(frames, int(start * rate)), min(frames, int(end * rate))
        w.setpos(first)
        count = max(0, last - first)
        data = struct.unpack(f"<{count}h", w.readframes(count))
    step = max(1, int(0.001 * rate))
    if len(data) < step:
        return start
    squares = running_squares(data)
    threshold = loudest_mean_square(squares, rate) * 10 ** (below_db / 10)
    for i in range(0, len(data) - step + 1, step):
        if (squares[i + step] - squares[i]) / step >= threshold:
            return start + i / rate
    return start


def lowered_voice_file(folder: Path) -> Path:
    """A copy of the voice's model file in folder, with VOICE_FRAME_PERIOD for its frames."""
    result = subprocess.run(["festival", "-b", f"(voice_{VOICE})",
                             '(format t "WPVOICE %s\\n" (cadr (assoc_string "-m" '
                             'hts_engine_params)))'], capture_output=True, text=True)
    found = re.search(r"^WPVOICE (.+\.htsvoice)$", result.stdout, re.M)
    if result.returncode != 0 or not found:
        raise RuntimeError(f"the Festival voice {VOICE} is not installed; {INSTALL_HINT}")
    data = Path(found.group(1)).read_bytes()
    own = f"FRAME_PERIOD:{VOICE_OWN_FRAME_PERIOD}\n".encode()
    mine = f"FRAME_PERIOD:{VOICE_FRAME_PERIOD}\n".encode()
    header = data[:data.find(b"[DATA]")]
    # The same length keeps the offsets of the model's data sections right.
    if header.count(own) != 1 or len(own) != len(mine):
        raise RuntimeError(f"{found.group(1)}: expected a frame period of "
                           f"{VOICE_OWN_FRAME_PERIOD} samples in its header")
    copy = folder / f"{VOICE}-{VOICE_FRAME_PERIOD}.htsvoice"
    copy.write_bytes(header.replace(own, mine) + data[len(header):])
    return copy


def make_voices(batch, out: str, voice_file: str) -> list:
    """Synthesises a batch of (path, recipe) with one Festival process; returns results."""
    results = []
    with tempfile.TemporaryDirectory(prefix="wp-voice-") as tmp:
        tmpdir = Path(tmp)
        lines = [f"(voice_{VOICE})", SENTENCE_BREAKS,
                 '(set! hts_engine_params (cons (list "-m" '
                 f'{scheme_string(voice_file)}) hts_engine_params))',
                 '(set! hts_engine_params (append hts_engine_params '
                 f'(list (list "-r" {VOICE_RATE}))))', SPEECH_BOUNDS]
        for _, recipe in batch:
            if recipe["lexicon"]:
                lines.append(f"(wp-lex '{recipe['lexicon']})")
        for index, (_, recipe) in enumerate(batch):
            raw = tmpdir / f"{index}.wav"
            lines.append(f"(wp-say {scheme_string(recipe['text'])} {scheme_string(str(raw))} "
                         f"{index})")
        script = tmpdir / "say.scm"
        script.write_text("\n".join(lines) + "\n", encoding="utf-8")
        result = subprocess.run(["festival", "-b", str(script)], capture_output=True, text=True)
        if f"voice_{VOICE}" in result.stdout + result.stderr:
            raise RuntimeError(f"the Festival voice {VOICE} is not installed; {INSTALL_HINT}")
        if result.returncode != 0:
            raise RuntimeError(f"festival failed:\n{result.stderr.strip()}")
        spoken = result.stdout
        bounds = {}
        for line in spoken.splitlines():
            parts = line.split()
            if len(parts) == 5 and parts[0] == "WPBOUNDS":
                bounds[int(parts[1])] = (float(parts[2]), float(parts[3]), parts[4])
        for index, (path, recipe) in enumerate(batch):
            raw = tmpdir / f"{index}.wav"
            if not raw.is_file() or index not in bounds:
                raise RuntimeError(f"{path}: festival said nothing for {recipe['text']!r}")
            start, end, first_phone = bounds[index]
            # Made with shorter frames, the sound is played slower by the same factor (the
            # phone timings stretch with it).
            factor = recipe["post"]["frame_period"] / VOICE_OWN_FRAME_PERIOD
            with wave.open(str(raw)) as w:
                rate = w.getframerate()
            lowered = tmpdir / f"{index}-lowered.wav"
            run(sox(raw, "-b", "16", lowered, "speed", f"{factor:.6f}", "rate", "-v", rate))
            raw, start, end = lowered, start / factor, end / factor
            edges = recipe["post"]["edges"]
            if first_phone in VOWELS:
                edges = recipe["post"]["vowel_edges"]
                start = sound_start(raw, start, end, recipe["post"]["vowel_start_db"])
            with wave.open(str(raw)) as w:
                length = w.getnframes() / w.getframerate()
            end = min(length, end + recipe["post"]["tail"])
            if end - start < 0.05:
                raise RuntimeError(f"{path}: festival said nothing for {recipe['text']!r}")
            trimmed = tmpdir / f"{index}-trim.wav"
            # The sound just past the cut tells whether the cut falls inside a sound that is
            # still dying away.
            decay = recipe["post"]["decay"]
            reach = tmpdir / f"{index}-reach.wav"
            run(sox(raw, "-b", "16", reach, "trim", f"{start:.4f}",
                    f"={min(length, end + decay['reach']):.4f}"))
            stop = end - start
            if level_before(reach, stop, 0.01) > decay["abrupt_db"]:
                stop = max(stop, sound_end(reach, decay["below_db"]) + decay["after"])
            run(sox(reach, "-b", "16", trimmed, "trim", "0", f"={stop:.4f}", *edges))
            seconds = finish(trimmed, recipe["level"], Path(out) / (path + ".ogg"), path)
            results.append((path, seconds))
    return results


# ----------------------------------------------------------------------------- effects
# Each effect is a list of sox commands run in a scratch folder; the last one writes
# "final.wav". The commands themselves are the recipe, so editing one remakes that clip.


def fx_sox(output, *effects):
    """A sox step that makes a sound from nothing (its effects start with synth)."""
    return ["sox", "-r", FX_RATE_HZ, "-c", "1", "-n", "-b", "32", output, *effects]


def tone(name, seconds, *waves, volume=0.5, attack=0.004, decay=None):
    """A note: the waves mixed to one channel, soft attack, exponential-ish fade out."""
    decay = seconds - attack if decay is None else decay
    channels = len(waves)
    waveforms = []
    for w in waves:
        waveforms += w.split()
    head = ["sox", "-r", FX_RATE_HZ, "-c", channels, "-n", "-c", "1", "-b", "32", name,
            "synth", f"{seconds}", *waveforms]
    tail = []
    if channels > 1:
        tail += ["remix", "-"]
    tail += ["fade", "q", attack, f"{seconds}", decay, "vol", volume]
    return head + tail


def mix(output, *parts):
    """Mixes (file, delay seconds) parts into output."""
    steps = []
    names = []
    for index, (name, delay) in enumerate(parts):
        if delay:
            shifted = f"shift{index}-{output}"
            steps.append(["sox", name, "-b", "32", shifted, "pad", delay])
            names.append(shifted)
        else:
            names.append(name)
    if len(names) == 1:
        steps.append(["sox", names[0], "-b", "32", output])
    else:
        steps.append(["sox", "-m", *names, "-b", "32", output])
    return steps


def fx_popbutton():
    # A round "bloop": a quick rising sine with a softer octave, gone in a tenth of a second.
    return [
        tone("a.wav", 0.11, "sine 320:880", "sine 640:1760", volume=0.6, attack=0.003,
             decay=0.09),
        ["sox", "a.wav", "-b", "32", "final.wav", "lowpass", "3000"],
    ]


def fx_correct():
    # Two bright chimes going up (G5 then C6), ringing out.
    return [
        tone("n1.wav", 0.45, "pluck G5", "sine 784", volume=0.5, attack=0.003),
        tone("n2.wav", 0.7, "pluck C6", "sine 1046.5", volume=0.5, attack=0.003),
        *mix("m.wav", ("n1.wav", 0), ("n2.wav", 0.11)),
        ["sox", "m.wav", "-b", "32", "final.wav", "lowpass", "5000", "reverb", "25", "50", "60"],
    ]


def fx_wrong():
    # A soft, low "uh-oh": two warm falling notes, no buzz and nothing sudden.
    return [
        tone("n1.wav", 0.22, "sine 392", "triangle 392", volume=0.45, attack=0.025, decay=0.12),
        tone("n2.wav", 0.38, "sine 311", "triangle 311", volume=0.45, attack=0.025, decay=0.3),
        ["sox", "n1.wav", "n2.wav", "-b", "32", "cat.wav"],
        ["sox", "cat.wav", "-b", "32", "final.wav", "lowpass", "1200", "reverb", "15"],
    ]


def fx_eating():
    # "Nom nom nom": three crunchy bites of filtered noise with a little chewing wobble.
    steps = []
    parts = []
    for bite, (centre, delay) in enumerate([(900, 0.0), (700, 0.21), (1000, 0.42)]):
        name = f"bite{bite}.wav"
        steps.append(fx_sox(name, "synth", "0.15", "brownnoise", "band", centre, "500",
                            "tremolo", "38", "70", "fade", "q", "0.012", "0.15", "0.1",
                            "vol", "0.9"))
        parts.append((name, delay))
    steps += mix("m.wav", *parts)
    steps.append(["sox", "m.wav", "-b", "32", "final.wav", "highpass", "150"])
    return steps


def fx_flip_card():
    # A quick paper swish and a light tap as the card lands.
    return [
        fx_sox("swish.wav", "synth", "0.16", "pinknoise", "highpass", "1200", "lowpass", "6000",
               "fade", "h", "0.07", "0.16", "0.09", "vol", "0.7"),
        tone("tap.wav", 0.05, "sine 1400:900", volume=0.3, attack=0.002, decay=0.045),
        *mix("final.wav", ("swish.wav", 0), ("tap.wav", 0.13)),
    ]


def applause_step(name, seconds, clappers, rate, seed):
    return ["@applause", name, seconds, clappers, rate, seed]


def write_applause(path: Path, seconds: float, clappers: int, rate: float, seed: int):
    """Claps of a small crowd: each clapper claps at its own pace with a little jitter."""
    rng = random.Random(seed)
    total = int(seconds * FX_RATE_HZ)
    buf = [0.0] * total
    clap_len = int(0.018 * FX_RATE_HZ)
    for _ in range(clappers):
        period = 1.0 / (rate * rng.uniform(0.8, 1.25))
        t = rng.uniform(0, period)
        loud = rng.uniform(0.4, 1.0)
        while t < seconds:
            start = int(t * FX_RATE_HZ)
            amp = loud * rng.uniform(0.7, 1.0)
            for i in range(min(clap_len, total - start)):
                buf[start + i] += amp * rng.uniform(-1, 1) * math.exp(-i / (clap_len / 4))
            t += period * rng.uniform(0.85, 1.15)
    peak = max(1e-9, max(abs(v) for v in buf))
    with wave.open(str(path), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(FX_RATE_HZ)
        w.writeframes(b"".join(struct.pack("<h", int(v / peak * 20000)) for v in buf))


def fx_kidsapplause():
    # Quick, light claps (small hands), swelling in and fading out.
    return [
        applause_step("claps.wav", 3.0, 16, 5.5, 7),
        ["sox", "claps.wav", "-b", "32", "final.wav", "highpass", "600", "lowpass", "5000",
         "reverb", "30", "50", "70", "fade", "q", "0.25", "3.0", "1.2"],
    ]


def fx_win():
    # The cheer: a bright rising arpeggio, a ringing major chord with sparkles, over claps.
    steps = []
    parts = []
    for index, (note, hz) in enumerate([("C5", 523.25), ("E5", 659.25), ("G5", 784.0)]):
        name = f"arp{index}.wav"
        steps.append(tone(name, 0.5, f"pluck {note}", f"sine {hz}", volume=0.45, attack=0.003))
        parts.append((name, 0.09 * index))
    steps.append(tone("chord.wav", 1.3, "pluck C5", "pluck E5", "pluck G5", "pluck C6",
                      "sine 1046.5", volume=0.35, attack=0.004))
    steps.append(["sox", "chord.wav", "-b", "32", "chordt.wav", "tremolo", "6", "25"])
    parts.append(("chordt.wav", 0.27))
    for index, (hz, delay) in enumerate([(2093, 0.45), (2637, 0.6), (3136, 0.75), (4186, 0.9)]):
        name = f"spark{index}.wav"
        steps.append(tone(name, 0.25, f"sine {hz}", volume=0.12, attack=0.002))
        parts.append((name, delay))
    steps.append(applause_step("claps.wav", 1.9, 12, 5.0, 11))
    steps.append(["sox", "claps.wav", "-b", "32", "clapsf.wav", "highpass", "700", "lowpass",
                  "5000", "vol", "0.25", "fade", "q", "0.3", "1.9", "0.8"])
    parts.append(("clapsf.wav", 0.25))
    steps += mix("m.wav", *parts)
    steps.append(["sox", "m.wav", "-b", "32", "final.wav", "lowpass", "7000", "reverb", "30", "50",
                  "60"])
    return steps


# path -> (recipe, level offset in dB from the effects' common level)
EFFECTS = {
    "audio/fx/popbutton": (fx_popbutton, 0.0),
    "audio/fx/correct": (fx_correct, 0.0),
    # A wrong answer should be heard, not felt: a little under the others.
    "audio/fx/wrong": (fx_wrong, -3.0),
    "audio/fx/eating": (fx_eating, 0.0),
    "audio/fx/flip-card": (fx_flip_card, -2.0),
    "audio/kidsapplause": (fx_kidsapplause, 0.0),
    "audio/win-fx": (fx_win, 0.0),
}


# ----------------------------------------------------------------------------- music

NOTE_RE = re.compile(r"^([A-G])(#|b)?(\d)$")
SEMITONES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
CHORD_RE = re.compile(r"^([A-G])(#|b)?(m?)$")


def note_hz(note: str) -> float:
    match = NOTE_RE.match(note)
    if not match:
        raise SystemExit(f"background tune: bad note {note!r}")
    letter, accidental, octave = match.groups()
    semis = SEMITONES[letter] + {"#": 1, "b": -1}.get(accidental, 0) + 12 * (int(octave) + 1)
    return 440.0 * 2 ** ((semis - 69) / 12)


def chord_notes(chord: str) -> list:
    """Root, third, fifth as MIDI numbers around middle C; root first."""
    match = CHORD_RE.match(chord)
    if not match:
        raise SystemExit(f"background tune: bad chord {chord!r}")
    letter, accidental, minor = match.groups()
    root = 48 + SEMITONES[letter] + {"#": 1, "b": -1}.get(accidental, 0)
    return [root, root + (3 if minor else 4), root + 7]


def midi_hz(m: int) -> float:
    return 440.0 * 2 ** ((m - 69) / 12)


def read_score(path: Path):
    bpm = 120
    bars = []
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        line = line.split("#", 1)[0].strip()
        if not line:
            continue
        if line.startswith("bpm "):
            bpm = int(line.split()[1])
            continue
        if "|" not in line:
            raise SystemExit(f"{path}:{number}: expected 'CHORDS | NOTES'")
        chords_text, melody_text = line.split("|", 1)
        chords = chords_text.split()
        melody = []
        for token in melody_text.split():
            note, _, length = token.partition(":")
            if not (length or "1").isdigit():
                raise SystemExit(f"{path}:{number}: bad note length in {token!r}")
            melody.append((note, int(length or "1")))
        if sum(n for _, n in melody) != 8 or len(chords) not in (1, 2):
            raise SystemExit(f"{path}:{number}: a bar holds 8 eighths and one or two chords")
        bars.append((chords, melody))
    if not bars:
        raise SystemExit(f"{path}: no bars")
    return bpm, bars


def music_steps(src: Path) -> list:
    """The tune as sox steps: unique notes once, each part concatenated, then mixed."""
    bpm, bars = read_score(src / "audio-src" / "background-tune.txt")
    eighth = round(FX_RATE_HZ * 30 / bpm)  # samples per eighth note
    steps = []
    made = set()

    def note(name, samples, *cmd):
        if name not in made:
            made.add(name)
            steps.append(["sox", "-r", FX_RATE_HZ, "-c", str(cmd[0]), "-n", "-c", "1", "-b", "32",
                          name, "synth", f"{samples}s", *cmd[1:]])
        return name

    def rest(samples):
        return note(f"rest{samples}.wav", samples, 1, "sine", "0", "vol", "0")

    melody, bass, comp, drums = [], [], [], []
    for chords, tune in bars:
        for pitch, length in tune:
            samples = length * eighth
            if pitch == "R":
                melody.append(rest(samples))
                continue
            hz = note_hz(pitch)
            # A plucked note with a quiet sine under it: round, never piercing.
            melody.append(note(f"mel-{pitch}-{length}.wav", samples, 2, "pluck", f"{hz:.3f}",
                               "sine", f"{hz:.3f}", "remix", "1v0.8,2v0.25", "fade", "q", "0.004",
                               f"{samples}s", f"{min(samples, int(eighth * 1.5))}s"))
        halves = [chords[0]] * 2 if len(chords) == 1 else chords
        for chord in halves:
            root, third, fifth = chord_notes(chord)
            # Bass: root then fifth, one beat each, an octave below the chord.
            for m in (root - 12, fifth - 24 if fifth - 24 >= 36 else fifth - 12):
                hz = midi_hz(m)
                bass.append(note(f"bass-{m}.wav", 2 * eighth, 2, "sine", f"{hz:.3f}", "triangle",
                                 f"{hz:.3f}", "remix", "1v0.7,2v0.3", "fade", "q", "0.01",
                                 f"{2 * eighth}s", f"{int(eighth * 1.2)}s"))
            # Off-beat chords: a light pluck on the "and" of each beat.
            for _ in range(2):
                comp.append(rest(eighth))
                comp.append(note(f"comp-{chord}.wav", eighth, 3,
                                 *[x for m in (root, third, fifth) for x in ("pluck",
                                                                              f"{midi_hz(m):.3f}")],
                                 "remix", "-", "fade", "q", "0.003", f"{eighth}s",
                                 f"{int(eighth * 0.8)}s"))
        # Drums per bar: soft kick on 1 and 3, a brushed snap on 2 and 4, shaker on the eighths.
        for beat in range(4):
            kick = note("kick.wav", eighth, 1, "sine", "110:45", "fade", "q", "0.002",
                        f"{eighth}s", f"{int(eighth * 0.9)}s")
            snap = note("snap.wav", eighth, 1, "pinknoise", "band", "1800", "1200", "fade", "q",
                        "0.002", f"{eighth}s", f"{int(eighth * 0.6)}s", "vol", "0.5")
            shake = note("shake.wav", eighth, 1, "whitenoise", "highpass", "6000", "fade", "q",
                         "0.01", f"{eighth}s", f"{int(eighth * 0.5)}s", "vol", "0.25")
            drums.append([kick, snap][beat % 2])
            drums.append(shake)
    # Plucks are bright; taking the top off keeps the tune warm under the voices.
    for part, items, effects in (("melody", melody, ["lowpass", "5000"]), ("bass", bass, []),
                                 ("comp", comp, ["lowpass", "4000"]), ("drums", drums, [])):
        steps.append(["sox", *items, "-b", "32", f"{part}.wav", *effects])
    steps.append(["sox", "-m", "-v", "0.55", "melody.wav", "-v", "0.5", "bass.wav", "-v", "0.22",
                  "comp.wav", "-v", "0.3", "drums.wav", "-b", "32", "dry.wav"])
    # Render the tune twice with its reverb and keep the second pass: its start then carries
    # the tail of the end, so the loop point is seamless.
    loop = len(bars) * 8 * eighth
    steps.append(["sox", "dry.wav", "dry.wav", "-b", "32", "twice.wav", "reverb", "35", "50", "70",
                  "highpass", "40"])
    steps.append(["sox", "twice.wav", "-b", "32", "final.wav", "trim", f"{loop}s", f"{loop}s"])
    return steps


# ----------------------------------------------------------------------------- made clips


def effect_recipe(kind: str, steps: list, offset_db: float = 0.0) -> dict:
    level = dict(LEVELS[kind], target=LEVELS[kind]["target"] + offset_db)
    return {"kind": kind, "rate": FX_RATE_HZ, "steps": [list(map(str, s)) for s in steps],
            "trim": kind == "fx", "post": trim_args(), "level": level}


def make_effect(path: str, recipe: dict, out: str):
    with tempfile.TemporaryDirectory(prefix="wp-fx-") as tmp:
        tmpdir = Path(tmp)
        for step in recipe["steps"]:
            if step[0] == "@applause":
                _, name, seconds, clappers, rate, seed = step
                write_applause(tmpdir / name, float(seconds), int(clappers), float(rate),
                               int(seed))
            else:
                run([step[0], "-R", "-V1", *step[1:]], cwd=tmpdir)
        final = tmpdir / "final.wav"
        if recipe["trim"]:
            trimmed = tmpdir / "final-trim.wav"
            run(sox(final, "-b", "16", trimmed, *recipe["post"]), cwd=tmpdir)
            final = trimmed
        else:
            # The tune keeps its exact length so its loop stays seamless.
            plain = tmpdir / "final-16.wav"
            run(sox(final, "-b", "16", plain), cwd=tmpdir)
            final = plain
        seconds = finish(final, recipe["level"], Path(out) / (path + ".ogg"), path)
    return [(path, seconds)]


# ----------------------------------------------------------------------------- build


def load_stamps(file: Path) -> dict:
    # A missing or damaged stamp file only means everything is made again.
    try:
        data = json.loads(file.read_text(encoding="utf-8"))
    except (OSError, ValueError):
        return {}
    if not isinstance(data, dict):
        return {}
    return {path: entry for path, entry in data.items()
            if isinstance(entry, dict) and isinstance(entry.get("key"), str)
            and isinstance(entry.get("seconds"), (int, float))}


def save_stamps(file: Path, stamps: dict):
    partial = file.with_name(file.name + ".part")
    partial.write_text(json.dumps(stamps, indent=1, sort_keys=True) + "\n", encoding="utf-8")
    os.replace(partial, file)


def build(src: Path, out: Path, jobs: int) -> None:
    src, out = Path(src), Path(out)
    audio_out = out / "audio"
    audio_out.mkdir(parents=True, exist_ok=True)
    stamp_file = audio_out / STAMPS
    stamps = load_stamps(stamp_file)

    lexicon = read_lexicon(src / "voice" / "lexicon.txt")
    recipes = {path: voice_recipe(text, lexicon) for path, text in voice_clips(src)}
    for path, (make, offset_db) in EFFECTS.items():
        recipes[path] = effect_recipe("fx", make(), offset_db)
    recipes[MUSIC_PATH] = effect_recipe("music", music_steps(src))

    keys = {path: digest(recipe) for path, recipe in recipes.items()}
    todo = [p for p in sorted(recipes)
            if stamps.get(p, {}).get("key") != keys[p] or not (out / (p + ".ogg")).is_file()]

    # Clips no longer made (a word taken off the lists) go, so the tree holds what the game uses.
    for path in sorted(set(stamps) - set(recipes)):
        (out / (path + ".ogg")).unlink(missing_ok=True)
        del stamps[path]

    if todo:
        require_tools()
        voices = [(p, recipes[p]) for p in todo if recipes[p]["kind"] == "voice"]
        others = [p for p in todo if recipes[p]["kind"] != "voice"]
        jobs = max(1, jobs)
        # Small batches keep every worker busy; each batch pays for one Festival start.
        # Words said alone and sentences go to separate batches: the lexicon is loaded
        # only for the former.
        size = max(4, min(40, math.ceil(len(voices) / (jobs * 3)) if voices else 1))
        batches = []
        for alone in (True, False):
            group = [v for v in voices if bool(WORD_RE.match(v[1]["text"])) == alone]
            batches += [group[i:i + size] for i in range(0, len(group), size)]
        with tempfile.TemporaryDirectory(prefix="wp-voice-model-") as model, \
                ProcessPoolExecutor(max_workers=jobs) as pool:
            voice_file = str(lowered_voice_file(Path(model))) if voices else ""
            futures = [pool.submit(make_effect, p, recipes[p], str(out)) for p in others]
            futures += [pool.submit(make_voices, batch, str(out), voice_file)
                        for batch in batches]
            try:
                for future in futures:
                    for path, seconds in future.result():
                        stamps[path] = {"key": keys[path], "seconds": round(seconds, 3)}
            finally:
                save_stamps(stamp_file, stamps)
    save_stamps(stamp_file, stamps)

    lengths = [stamps[p]["seconds"] for p in recipes if p in stamps and p != MUSIC_PATH]
    size = sum((out / (p + ".ogg")).stat().st_size for p in recipes)
    longest = max(((stamps[p]["seconds"], p) for p in recipes if p != MUSIC_PATH),
                  default=(0, ""))
    print(f"audio: {len(recipes)} clips ({len(todo)} made), {size / 1e6:.2f} MB; "
          f"longest clip {longest[0]:.2f} s ({longest[1]}), mean "
          f"{sum(lengths) / max(1, len(lengths)):.2f} s; tune {stamps[MUSIC_PATH]['seconds']:.1f} s")
