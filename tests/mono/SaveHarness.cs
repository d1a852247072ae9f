// Reads a save file with the runtime's own BinaryFormatter and prints the player record as JSON
// (members in declared order), so our writer's files can be checked against the real deserializer.
// Build: mcs -out:Assembly-CSharp.exe SaveHarness.cs   (the assembly name must match the save files)
// Run:   mono Assembly-CSharp.exe FILE
using System;
using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using System.IO;
using System.Reflection;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

public enum CUSTOMIZE_SELECT { None = 0, Car = 1, Char = 2, Helmet = 3, Wheel = 4 }

namespace Pellam
{
    public enum DriveDirect { Left = 0, Right = 1 }
    public enum DriveMobile { Steer = 0, Button = 1 }
    public enum LEVEL_MODE { CLASSIC = 0, MODERN = 1, TIME = 2, MISSION = 3, HARDCORE = 4 }

    [Serializable]
    public class RemoteConfig
    {
        public string Version;
        public bool ShowUMP;
        public bool UseAdmobInter;
        public bool UseAdmobReward;
        public bool UseAdmobBanner;
        public bool UseAdmobMrec;
        public bool UseAdverty;
        public float TimeLoadNative;
        public float BannerSizeScale;
        public bool ShowInter;
        public bool InterStartLevel;
        public int InterStartFromLevel;
        public float DurationBetweenAds;
        public float TimeFirstInter;
        public float TimeLoadOpenAds;
        public float TimeAutoCloseAge;
        public float TimeShowCloseAge;
        public float TimeLoadInter;
        public bool ShowLevel;
        public bool UseTutorial;
        public int LevelRate;
        public int BonusRate;
        public int LevelAdsBonus;
        public int LogLevelDetail;
        public bool UseTimeUp;
        public float TimeUpValue;
        public float TimeUpExtra;
        public int MaxRevive;
    }

    [Serializable]
    public class LevelModelSave
    {
        public int ID;
        public float Time;
        public int Coin;
        public float BestTime;
        public int Star;
        public bool FirstTime;
        public bool Unlock;
        public LEVEL_MODE Mode;
    }

    [Serializable]
    public class CarModelSave
    {
        public int ID;
        public int Ads;
        public int Card;
        public bool Unlock;
        public int Color;
        public bool FreeLuckySpinCustom;
    }

    [Serializable]
    public class CustomModelSave
    {
        public int ID;
        public bool Unlock;
        public int Ads;
        public int Card;
        public bool FreeLuckySpinCustom;
    }

    [Serializable]
    public class PlayerModel
    {
        public string name;
        public int age;
        public float sound;
        public float music;
        public int quality;
        public bool vibrate;
        public DriveDirect driveDirect;
        public DriveMobile driveType;
        public int currentGold;
        public int currentGem;
        public int currentCar;
        public int currentChar;
        public int currentHelmet;
        public int currentLevel;
        public int currentMode;
        public int currentWheel;
        public int currentDecal;
        public int currentColor;
        public int currentVolant;
        public int magnet;
        public int nitro;
        public int multiCoin;
        public int trialCar;
        public int version;
        public bool isLuckySpinCustom;
        public int CoinFlip;
        public bool isFreeSpinCustomCar;
        public bool isFreeSpinCustomChar;
        public bool isFreeSpinCustomHelmet;
        public CUSTOMIZE_SELECT isHelmetState;
        public CUSTOMIZE_SELECT isCharState;
        public CUSTOMIZE_SELECT isCarState;
        public bool chooseAge;
        public bool chooseLang;
        public bool firstStart;
        public int guideStep;
        public bool showRate;
        public bool removeAds;
        public int completeCount;
        public int spinCount;
        public int gachaCount;
        public int failCount;
        public int dayLogin;
        public bool dailyReward;
        public bool dailyRewardShow;
        public int dailyGacha;
        public DateTime lastLogin;
        public DateTime lastClaim;
        public int freeCoin;
        public RemoteConfig remoteConfig;
        public List<LevelModelSave> levelData;
        public List<CarModelSave> listCar;
        public List<CustomModelSave> listChar;
        public List<CustomModelSave> listColor;
        public List<CustomModelSave> listVolant;
        public List<CustomModelSave> listDecal;
        public List<CustomModelSave> listWheel;
        public List<CustomModelSave> listHelmet;
    }
}

public static class SaveHarness
{
    public static int Main(string[] args)
    {
        if (args.Length != 1) {
            Console.Error.WriteLine("usage: mono Assembly-CSharp.exe FILE");
            return 2;
        }
        object root;
        try {
            using (var stream = File.OpenRead(args[0]))
                root = new BinaryFormatter().Deserialize(stream);
        } catch (Exception e) {
            Console.Error.WriteLine("cannot read " + args[0] + ": " + e.Message);
            return 1;
        }
        if (!(root is Pellam.PlayerModel)) {
            Console.Error.WriteLine("root is " + (root == null ? "null" : root.GetType().FullName));
            return 1;
        }
        var text = new StringBuilder();
        Write(text, root);
        Console.Out.Write(text.ToString());
        Console.Out.Write("\n");
        return 0;
    }

    static void Write(StringBuilder text, object value)
    {
        var inv = CultureInfo.InvariantCulture;
        if (value == null) text.Append("null");
        else if (value is bool) text.Append((bool)value ? "true" : "false");
        else if (value is int) text.Append(((int)value).ToString(inv));
        else if (value is Enum) text.Append(Convert.ToInt32(value).ToString(inv));
        else if (value is float) WriteFloat(text, (float)value);
        else if (value is string) WriteString(text, (string)value);
        else if (value is DateTime) {
            var date = (DateTime)value;
            text.Append("{\"ticks\":").Append(date.Ticks.ToString(inv));
            text.Append(",\"kind\":").Append(((int)date.Kind).ToString(inv)).Append('}');
        } else if (value is IList) {
            text.Append('[');
            var first = true;
            foreach (var item in (IList)value) {
                if (!first) text.Append(',');
                first = false;
                Write(text, item);
            }
            text.Append(']');
        } else {
            text.Append('{');
            var first = true;
            // Reflection lists fields in declaration order, the order the formatter stores them in.
            foreach (var field in value.GetType().GetFields(BindingFlags.Instance | BindingFlags.Public)) {
                if (!first) text.Append(',');
                first = false;
                WriteString(text, field.Name);
                text.Append(':');
                Write(text, field.GetValue(value));
            }
            text.Append('}');
        }
    }

    static void WriteFloat(StringBuilder text, float value)
    {
        if (float.IsNaN(value) || float.IsInfinity(value)) text.Append("null");
        else if (value == 0f && float.IsNegativeInfinity(1f / value)) text.Append("-0.0");
        else text.Append(value.ToString("R", CultureInfo.InvariantCulture));
    }

    // Non-ASCII as \u escapes, so the output does not depend on the console's encoding.
    static void WriteString(StringBuilder text, string value)
    {
        text.Append('"');
        foreach (var c in value) {
            if (c == '"') text.Append("\\\"");
            else if (c == '\\') text.Append("\\\\");
            else if (c < 0x20 || c > 0x7E) text.Append("\\u").Append(((int)c).ToString("x4"));
            else text.Append(c);
        }
        text.Append('"');
    }
}
