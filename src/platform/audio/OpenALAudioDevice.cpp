// OpenAL Soft backend.
// Supports: decoded clips (one AL buffer per clip, shared by every source playing it), Ogg
// streams decoded into a queue of buffers and looped by the decoder without a gap, loop, gain,
// pitch, pause, one-shots as extra AL sources, positions (inverse distance from the listener)
// for spatial voices, listener gain as the master volume, and a loopback device that renders
// into memory on Update (no sound card; used by tests).

#include "audio/AudioClip.h"
#include "audio/AudioDevice.h"
#include "engine/Log.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <algorithm>
#include <cmath>
#include <deque>
#include <unordered_map>
#include <vector>

namespace tf {
namespace {

// Length of one queued buffer in clip time: 12000 frames at 48000 Hz.
constexpr double kStreamBufferSeconds = 0.25;
// At pitch 3 the 1.5 s of queued sound last 0.5 s of real time, so fewer or shorter buffers would
// run dry on shorter frames.
constexpr int kStreamBuffers = 6; // 1.5 s queued: survives the longest frame the clock allows at pitch 3
// OpenAL's specification asks for a pitch above zero, so lower values are raised to this.
constexpr float kMinPitch = 0.01f;

// Owns one AL source. Sources are a limited resource, so creation can fail; id 0 then marks the
// object as unusable and its owner checks for that.
struct AlSource {
    ALuint id = 0;
    AlSource() {
        // Clears an error left by an earlier call, which would otherwise be taken for a failure of
        // alGenSources.
        alGetError();
        alGenSources(1, &id);
        if (alGetError() != AL_NO_ERROR) id = 0;
    }
    ~AlSource() {
        if (id) alDeleteSources(1, &id);
    }
    AlSource(const AlSource&) = delete;
    AlSource& operator=(const AlSource&) = delete;
};

struct AlBuffer {
    ALuint id = 0;
    AlBuffer() { alGenBuffers(1, &id); }
    ~AlBuffer() {
        if (id) alDeleteBuffers(1, &id);
    }
    AlBuffer(const AlBuffer&) = delete;
    AlBuffer& operator=(const AlBuffer&) = delete;
};

/// The engine's frame has z forward with x right (left-handed); OpenAL's is right-handed.
glm::vec3 ToAl(const glm::vec3& v) {
    // Forward (0, 0, 1) becomes (0, 0, -1), the direction an OpenAL listener faces by default.
    return {v.x, v.y, -v.z};
}

// OpenAL positions mono buffers only; a stereo clip plays without distance or direction even on a
// spatial voice.
ALenum FormatOf(int channels) {
    return channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
}

// alBufferData copies the samples, so the caller may reuse its memory right away.
void Upload(ALuint buffer, std::span<const std::int16_t> samples, int channels, int frequency) {
    alBufferData(buffer, FormatOf(channels), samples.data(), static_cast<ALsizei>(samples.size_bytes()),
                 frequency);
}

ALint SourceInt(ALuint source, ALenum what) {
    ALint value = 0;
    alGetSourcei(source, what, &value);
    return value;
}

/// An Ogg clip playing through a queue of buffers that the decoder keeps full.
class Stream {
public:
    // The source is borrowed from the Track that owns this stream. All buffers start out free.
    Stream(OggStream decoder, ALuint source) : decoder(std::move(decoder)), source(source) {
        for (const AlBuffer& b : buffers)
            free.push_back(b.id);
    }

    /// Refills every free buffer; with `loop` the decoder wraps at the end.
    void Fill(bool loop) {
        // Played buffers come off the front of the queue in the order they were added, so dropping
        // the front of `starts` each time keeps both in step.
        for (ALint done = SourceInt(source, AL_BUFFERS_PROCESSED); done > 0; --done) {
            ALuint buffer = 0;
            alSourceUnqueueBuffers(source, 1, &buffer);
            starts.pop_front();
            free.push_back(buffer);
        }
        while (!free.empty() && !drained) {
            const auto frames = static_cast<std::size_t>(decoder.frequency() * kStreamBufferSeconds);
            scratch.resize(frames * static_cast<std::size_t>(decoder.channels()));
            const std::int64_t start = decoder.position();
            const std::size_t got = decoder.Read(scratch, loop);
            // A short read means the clip has ended or its data is damaged. The partial piece is
            // still queued below, but nothing more is decoded until Reset.
            drained = got < frames;
            // Nothing was decoded, so no empty buffer is queued; the free one stays in the list.
            if (got == 0) break;
            Upload(free.back(), std::span(scratch).first(got * decoder.channels()), decoder.channels(),
                   decoder.frequency());
            alSourceQueueBuffers(source, 1, &free.back());
            free.pop_back();
            starts.push_back(start);
        }
    }

    /// Empties the queue and goes back to the start.
    void Reset() {
        // The source must be stopped first: OpenAL refuses to change the buffer of a playing or
        // paused one. Setting buffer 0 then releases the whole queue at once, so every buffer
        // counts as free again.
        alSourceStop(source);
        alSourcei(source, AL_BUFFER, 0);
        free.clear();
        for (const AlBuffer& b : buffers)
            free.push_back(b.id);
        starts.clear();
        decoder.Rewind();
        drained = false;
    }

    // True once the decoder has nothing more and Fill has taken back the last played buffer. A
    // drained stream with buffers still queued has sound left to play.
    bool Exhausted() const { return drained && starts.empty(); }

    // AL_SAMPLE_OFFSET counts from the head of the queue, so it is added to the clip frame where
    // the front buffer starts. In a looping clip of 100000 frames, a front buffer from frame 96000
    // and an offset of 7000 give 103000, which wraps to 3000, or 0.0625 s at 48000 Hz.
    double Time() const {
        if (starts.empty()) return 0;
        const std::int64_t frame = (starts.front() + SourceInt(source, AL_SAMPLE_OFFSET)) % decoder.frames();
        return static_cast<double>(frame) / decoder.frequency();
    }

private:
    OggStream decoder;
    ALuint source;
    AlBuffer buffers[kStreamBuffers];
    std::vector<ALuint> free;
    std::deque<std::int64_t> starts; ///< decoder frame at the start of each queued buffer
    std::vector<std::int16_t> scratch;
    bool drained = false;
};

// Lets tracks that play the same decoded clip share one AL buffer, keyed by clip id.
class BufferCache {
public:
    /// The buffer holding a decoded clip, uploaded on first use.
    ALuint Get(const std::shared_ptr<const AudioClip>& clip) {
        Entry& entry = entries[clip->id()];
        if (!entry.buffer) {
            entry.clip = clip;
            entry.buffer = std::make_unique<AlBuffer>();
            Upload(entry.buffer->id, clip->samples(), clip->channels(), clip->frequency());
        }
        return entry.buffer->id;
    }
    /// Frees the buffers of clips nobody holds any more (no source can still use them).
    void Purge() {
        std::erase_if(entries, [](const auto& e) { return e.second.clip.expired(); });
    }

private:
    struct Entry {
        // Weak, so the cache does not keep a clip alive. A track holds its clip strongly, which
        // keeps the entry from expiring while a source uses the buffer.
        std::weak_ptr<const AudioClip> clip;
        std::unique_ptr<AlBuffer> buffer;
    };
    std::unordered_map<std::uint64_t, Entry> entries;
};

/// One AL source playing one clip: the voice's own clip or one of its one-shots.
class Track {
public:
    Track(std::shared_ptr<const AudioClip> clip, BufferCache& cache) { Attach(std::move(clip), cache); }

    bool valid() const { return source.id != 0; }

    void Attach(std::shared_ptr<const AudioClip> clip, BufferCache& cache) {
        // Order matters: OpenAL does not delete a buffer that is still attached to a source. Stop
        // empties a stream's queue before the stream and its buffers go, and setting buffer 0 lets
        // go of a shared buffer before the old clip is released.
        Stop();
        stream.reset();
        if (valid()) alSourcei(source.id, AL_BUFFER, 0);
        current = std::move(clip);
        if (!current || !valid()) return;
        // A clip that yields a decoder gets its own queue; otherwise the source plays the shared
        // buffer.
        if (auto decoder = current->OpenStream())
            stream = std::make_unique<Stream>(std::move(*decoder), source.id);
        else
            alSourcei(source.id, AL_BUFFER, static_cast<ALint>(cache.Get(current)));
    }

    void Apply(const VoiceSettings& settings, float volumeScale, bool loopClip) {
        if (!valid()) return;
        loop = loopClip;
        alSourcef(source.id, AL_GAIN, std::max(0.0f, settings.gain * volumeScale));
        alSourcef(source.id, AL_PITCH, std::max(kMinPitch, settings.pitch));
        // AL looping on a stream would repeat the queued buffers instead of the clip, so a stream
        // leaves it off and passes `loop` to the decoder.
        alSourcei(source.id, AL_LOOPING, loop && !stream ? AL_TRUE : AL_FALSE);
        // A voice that is not spatial sits at the origin relative to the listener, so distance
        // does not change its level.
        alSourcei(source.id, AL_SOURCE_RELATIVE, settings.spatial ? AL_FALSE : AL_TRUE);
        const glm::vec3 at = settings.spatial ? ToAl(settings.position) : glm::vec3(0.0f);
        alSource3f(source.id, AL_POSITION, at.x, at.y, at.z);
    }

    void Play() {
        if (!current || !valid()) return;
        if (stream) {
            // Playback always starts from the first frame. The queue must be filled before
            // alSourcePlay, because a source with nothing queued stops at once.
            stream->Reset();
            stream->Fill(loop);
            streaming = true;
        } else {
            alSourceRewind(source.id); // a paused source would resume instead of starting over
        }
        alSourcePlay(source.id);
    }

    // Resetting a stream also rewinds its decoder and returns its buffers; a decoded clip only
    // needs its source stopped.
    void Stop() {
        streaming = false;
        if (stream)
            stream->Reset();
        else if (valid())
            alSourceStop(source.id);
    }

    void Pause() {
        if (State() == VoiceState::Playing) alSourcePause(source.id);
    }
    void UnPause() {
        // The check matters: alSourcePlay on a stopped source would start it from the beginning.
        if (State() == VoiceState::Paused) alSourcePlay(source.id);
    }

    // For a stream the `streaming` flag decides, since OpenAL also reports a source that ran dry
    // as stopped. A stream that has played out therefore still counts as Playing until Service
    // clears the flag.
    VoiceState State() const {
        if (!valid()) return VoiceState::Stopped;
        const ALint state = SourceInt(source.id, AL_SOURCE_STATE);
        if (state == AL_PAUSED) return VoiceState::Paused;
        if (stream) return streaming ? VoiceState::Playing : VoiceState::Stopped; // underruns don't stop it
        return state == AL_PLAYING ? VoiceState::Playing : VoiceState::Stopped;
    }

    double Time() const {
        // Also protects the division below: without a clip Play does nothing, so the state is
        // Stopped and `current` is not read.
        if (State() == VoiceState::Stopped) return 0;
        if (stream) return stream->Time();
        return static_cast<double>(SourceInt(source.id, AL_SAMPLE_OFFSET)) / current->frequency();
    }

    /// Keeps a stream fed; restarts it after an underrun, ends it when the clip ran out.
    void Service() {
        if (!stream || !streaming || SourceInt(source.id, AL_SOURCE_STATE) == AL_PAUSED) return;
        // Refilling comes first, because after an underrun the played buffers must be replaced
        // before the source can start again. If the source is not playing after that, an empty
        // queue means the end and a filled one means a restart.
        stream->Fill(loop);
        if (SourceInt(source.id, AL_SOURCE_STATE) == AL_PLAYING) return;
        if (stream->Exhausted())
            streaming = false;
        else
            alSourcePlay(source.id);
    }

private:
    std::shared_ptr<const AudioClip> current;
    std::unique_ptr<Stream> stream; // declared before the source: its buffers are freed once the
    AlSource source;                // source that queued them is gone
    bool streaming = false;         ///< a stream between Play and its end or Stop
    bool loop = false;
};

// Keeps its own volume scale, so that Configure can combine it with a new voice gain while the
// sound plays.
struct OneShot {
    std::unique_ptr<Track> track;
    float volumeScale = 1;
};

struct Voice {
    std::unique_ptr<Track> main;
    std::vector<OneShot> oneShots;
    VoiceSettings settings;
};

// Maps voice ids to tracks and owns the AL device and context. AL calls act on the current
// context, so it is made current before the first source exists and stays so until all sources and
// buffers are gone.
class OpenALAudioDevice final : public AudioDevice {
public:
    OpenALAudioDevice(ALCdevice* device, ALCcontext* context, const OpenALOptions& options)
        : device(device), context(context), options(options) {
        alcMakeContextCurrent(context);
        const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
        deviceName = std::string("OpenAL Soft: ") + (options.loopback ? "loopback" : name ? name : "?");
    }

    ~OpenALAudioDevice() override {
        // Sources go before the buffers they use, and both before the context. Left to the member
        // destructors, they would be deleted after the context was destroyed.
        voices.clear();
        cache = BufferCache{};
        if (alcGetCurrentContext() == context) alcMakeContextCurrent(nullptr);
        alcDestroyContext(context);
        alcCloseDevice(device);
    }

    std::string_view Name() const override { return deviceName; }

    VoiceId CreateVoice() override {
        Voice voice;
        // Takes a source at once, before there is a clip. If none is free the voice still exists,
        // but its main track ignores calls and reports Stopped.
        voice.main = NewTrack(nullptr);
        voices.emplace(nextId, std::move(voice));
        return nextId++;
    }
    void DestroyVoice(VoiceId voice) override { voices.erase(voice); }

    void SetClip(VoiceId voice, std::shared_ptr<const AudioClip> clip) override {
        if (Voice* v = Find(voice)) {
            v->main->Attach(std::move(clip), cache);
            // Applied again because the AL looping flag depends on whether the new clip is
            // streamed.
            v->main->Apply(v->settings, 1, v->settings.loop);
        }
    }
    void Configure(VoiceId voice, const VoiceSettings& settings) override {
        Voice* v = Find(voice);
        if (!v) return;
        v->settings = settings;
        v->main->Apply(settings, 1, settings.loop);
        for (OneShot& shot : v->oneShots)
            shot.track->Apply(settings, shot.volumeScale, false);
    }
    void Play(VoiceId voice) override {
        if (Voice* v = Find(voice)) v->main->Play();
    }
    void PlayOneShot(VoiceId voice, std::shared_ptr<const AudioClip> clip, float volumeScale) override {
        Voice* v = Find(voice);
        if (!v || !clip) return;
        auto shot = NewTrack(std::move(clip));
        // Without a source the one-shot is dropped rather than kept as a silent entry.
        if (!shot->valid()) return;
        // A new source has OpenAL's default gain, pitch and position, so the voice's settings must
        // be in place before it sounds.
        shot->Apply(v->settings, volumeScale, false);
        shot->Play();
        v->oneShots.push_back({std::move(shot), volumeScale});
    }
    void Stop(VoiceId voice) override {
        if (Voice* v = Find(voice)) {
            v->main->Stop();
            // Destroying the tracks also gives their sources back to OpenAL.
            v->oneShots.clear();
        }
    }
    void Pause(VoiceId voice) override {
        if (Voice* v = Find(voice)) ForEachTrack(*v, [](Track& t) { t.Pause(); });
    }
    void UnPause(VoiceId voice) override {
        if (Voice* v = Find(voice)) ForEachTrack(*v, [](Track& t) { t.UnPause(); });
    }

    VoiceStatus Status(VoiceId voice) const override {
        auto it = voices.find(voice);
        if (it == voices.end()) return {};
        const Voice& v = it->second;
        // Finished one-shots stay in the list until the next Update, so they are left out here;
        // paused ones count.
        const auto sounding = std::count_if(v.oneShots.begin(), v.oneShots.end(), [](const OneShot& s) {
            return s.track->State() != VoiceState::Stopped;
        });
        return {v.main->State(), v.main->Time(), static_cast<int>(sounding)};
    }

    void SetListenerGain(float gain) override { alListenerf(AL_GAIN, std::max(0.0f, gain)); }
    void SetListenerPose(const glm::vec3& position, const glm::vec3& forward, const glm::vec3& up) override {
        const glm::vec3 p = ToAl(position), f = ToAl(forward), u = ToAl(up);
        // OpenAL expects six floats: the forward vector, then the up vector.
        const ALfloat orientation[] = {f.x, f.y, f.z, u.x, u.y, u.z};
        alListener3f(AL_POSITION, p.x, p.y, p.z);
        alListenerfv(AL_ORIENTATION, orientation);
    }

    void Update(float seconds) override {
        // A loopback device moves on only when samples are rendered, so this comes first and the
        // tracks below see the new playback state.
        if (options.loopback) Render(seconds);
        for (auto& [id, v] : voices) {
            // Service must run before the erase: it clears the flag that lets a finished streamed
            // one-shot report Stopped.
            ForEachTrack(v, [](Track& t) { t.Service(); });
            std::erase_if(v.oneShots,
                          [](const OneShot& s) { return s.track->State() == VoiceState::Stopped; });
        }
        // Last, so that clips held only by the one-shots just erased have already expired.
        cache.Purge();
    }

private:
    // Returns a track even when no source was free, so callers check valid() where it matters. The
    // warning appears once per device, not for each sound.
    std::unique_ptr<Track> NewTrack(std::shared_ptr<const AudioClip> clip) {
        auto track = std::make_unique<Track>(std::move(clip), cache);
        if (!track->valid() && !warnedNoSource) {
            Log::Warning("[Audio] OpenAL has no free source left; some sounds stay silent");
            warnedNoSource = true;
        }
        return track;
    }

    Voice* Find(VoiceId voice) {
        auto it = voices.find(voice);
        return it == voices.end() ? nullptr : &it->second;
    }

    template <typename Fn> static void ForEachTrack(Voice& v, Fn fn) {
        fn(*v.main);
        for (OneShot& shot : v.oneShots)
            fn(*shot.track);
    }

    void Render(float seconds) {
        // The fraction of a frame is carried over, so rounding does not shorten the output over
        // time. Steps of 0.125 s at 44100 Hz need 5512.5 frames each and render 5512, then 5513.
        pendingFrames += static_cast<double>(seconds) * options.loopbackRate;
        const auto frames = static_cast<std::size_t>(pendingFrames);
        pendingFrames -= static_cast<double>(frames);
        if (frames == 0) return;
        // Mono output, so one float per frame.
        rendered.resize(frames);
        static const auto render =
            reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
        render(device, rendered.data(), static_cast<ALCsizei>(frames));
        if (options.onRendered) options.onRendered(rendered);
    }

    ALCdevice* device;
    ALCcontext* context;
    OpenALOptions options;
    std::string deviceName;
    BufferCache cache; // declared before the voices: their sources let go of buffers first
    std::unordered_map<VoiceId, Voice> voices;
    VoiceId nextId = 1;
    double pendingFrames = 0;
    std::vector<float> rendered;
    bool warnedNoSource = false;
};

// Loopback is an extension, so its presence is checked before its functions are looked up. Returns
// nullptr with a reason when the device cannot be opened or cannot render mono float at the asked
// rate.
ALCdevice* OpenLoopback(const OpenALOptions& options, std::string& error) {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        error = "this OpenAL has no loopback device";
        return nullptr;
    }
    const auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    const auto supported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
        alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
    ALCdevice* device = open(nullptr);
    if (device && !supported(device, options.loopbackRate, ALC_MONO_SOFT, ALC_FLOAT_SOFT)) {
        alcCloseDevice(device);
        device = nullptr;
    }
    if (!device) error = "the loopback device cannot render mono float samples";
    return device;
}

} // namespace

std::unique_ptr<AudioDevice> MakeOpenALAudioDevice(const OpenALOptions& options, std::string& error) {
    ALCdevice* device =
        options.loopback ? OpenLoopback(options, error)
                         : alcOpenDevice(options.deviceName.empty() ? nullptr : options.deviceName.c_str());
    if (!device) {
        // Keeps the more exact reason that OpenLoopback may have set.
        if (error.empty()) error = "no output device could be opened";
        return nullptr;
    }
    // Loopback output is exact: mono float at the asked rate, nothing limiting the level.
    const ALCint loopbackAttributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_MONO_SOFT, ALC_FORMAT_TYPE_SOFT,
                                         ALC_FLOAT_SOFT,           ALC_FREQUENCY, options.loopbackRate,
                                         ALC_OUTPUT_LIMITER_SOFT,  ALC_FALSE,     0};
    ALCcontext* context = alcCreateContext(device, options.loopback ? loopbackAttributes : nullptr);
    if (!context) {
        error = "the output device refused a context";
        // No object owns the device yet, so it is closed by hand; from the return below on, the
        // new audio device closes both.
        alcCloseDevice(device);
        return nullptr;
    }
    return std::make_unique<OpenALAudioDevice>(device, context, options);
}

} // namespace tf
