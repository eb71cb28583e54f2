#pragma once
// One client object per sign-in, as a battle has its Battle. The client's
// per-sign-in state (the models, the flow and its tutorial, the main
// scene's state, the base's and the battle control's registries, the
// account check, the achievements) lives in the session's store: each
// class keeps its Instance() as the door its callers use, and that door
// opens onto the class's part in the store (Held). What is process-wide
// (the windows, resources, settings, connections and the engine's
// services) keeps a singleton of its own. Every class with state enters
// the session as a `Part`: how it goes back to its start, in place, so a
// pointer kept to it finds it fresh.
//
// Making a session starts from clean state and ending it leaves clean
// state: a test or a tool holds a ClientSession, or calls Restart where it
// must begin again mid-way. A sign-in starts a new player on the same client
// (SignIn): the main scene's flags, every model and the game data registry
// start anew, while the windows, resources, settings and connections of the
// process stay. The battle's state is the battle's (Battle::Restart); the
// engine's state is outside it.

#include <cstddef>
#include <memory>

namespace game {

// The parts in the order a restart takes them: the windows first, while
// what they show is still there; the scene's flags before the models, as a
// sign-in has it; the flow, the scene, the models and the services below.
enum class SessionPart {
  WindowManager,
  PopupManager,
  SceneSwitcher,
  InterfaceRootLoader,
  SceneFlags,
  Models,  // every model in one pass; the ones below hold more than their Reset gives
  TutorialManager,
  TutorialDialogService,
  GameFlowController,
  BattleStatsModel,
  PlayerData,
  BaseLayout,
  BootstrapService,
  FileDownloader,
  ScreenFader,
  TimedGiftModel,
  BattleSetup,
  ClanModel,
  ClanPresence,
  PlayerDataLoader,
  SpawnManager,
  SquadSet,
  TimedList,
  TimerRegistry,
  BlurEffect,
  CameraZoom,
  DebugConsole,
  MotionManager,
  AccountWatcher,
  BonusItemList,
  CommanderSlotModel,
  CurrentEntryManager,
  DebugTapToggle,
  ExchangeModel,
  FeaturedCommanderOffer,
  FriendListService,
  InboxModel,
  InventoryCounts,
  KeyedListRegistry,
  ModeSlotModel,
  ObjectRegistry,
  PlayerStateModel,
  RankModel,
  RewardSceneController,
  SceneRefs,
  SceneStateController,
  TimedBoostList,
  TimedEntryRegistry,
  UnitPlacementModel,
  UnitProductionModel,
  UnitSlotTable,
  UnitStatsModel,
  DeployBarModel,
  SelectionState,
  ServerApi,
  NetworkManager,
  ServerCallParams,
  AccountSession,
  AccountWebService,
  AchievementService,
  PurchaseListener,
  FacebookGameBridge,
  FacebookTextCache,
  DownloadedImageCache,
  ProfilePictureCache,
  GameClock,
  LocalNotifier,
  ObjectPool,
  RandomService,
  DeferredCallRunner,
  GameDataRegistry,
  PauseRegistry,
  MeshCombineRegistry,
  MessageShown,  // the message shown once per sign-in
  WorkshopNotice,  // the workshop's notice, shown once per process: a sign-in keeps it
  // The client's resources and settings: a sign-in keeps them; a new
  // session loads them again, as a starting client does.
  ConfigData,
  PrefabSpawner,
  ResourceLoader,
  ResourceCache,
  AssetBundleManager,
  LocalizedStringTable,
  VeskerUI,
  KitMaterials,
  ShaderCache,
  AnimationLibrary,
  BakedAnimationRenderer,
  ClientSettings,
  BuildConfig,
  ServerConfig,
  DebugLog,
  DeviceUtil,
  ScreenResolution,
  ResolutionScaler,
  NativeBridge,
  GraphicsSettings,
  TouchKeyboardService,
  FontRegistry,
  TextMeshFormatter,
  AnalyticsBridge,
  PlatformServices,
  TweenEngine,
};

class ClientSession {
 public:
  ClientSession() { Restart(); }
  ~ClientSession() { Restart(); }
  ClientSession(const ClientSession&) = delete;
  ClientSession& operator=(const ClientSession&) = delete;

  // Every part that entered back to its start, in the order of SessionPart.
  static void Restart();
  // The parts a sign-in starts anew, in the same order.
  static void SignIn();
  // The parts that hold what the client read from its content (the tables,
  // the configuration, the loader and its cache, the bundles, the texts)
  // back to their start, so the next read takes content written since.
  static void ReloadContent();

  // Entered once, at load, beside the state it restarts: a part whose code
  // is not in the program holds no state in it either.
  class Part {
   public:
    Part(SessionPart part, void (*restart)(), void (*signIn)() = nullptr);
  };

  // The session's value held for Owner (by default the slot its Instance()
  // fills on first use), made empty at its first use and kept in the
  // session's store. The game runs on one thread: only it opens the store.
  template <class Owner, class V = std::unique_ptr<Owner>>
  static V& Held() {
    static const std::size_t slot = NewSlot();
    return static_cast<Box<V>&>(At(slot, &MakeBox<V>)).value;
  }

 private:
  struct Stored {
    virtual ~Stored() = default;
  };
  template <class V>
  struct Box final : Stored {
    V value{};
  };
  template <class V>
  static Stored* MakeBox() {
    return new Box<V>();
  }
  static std::size_t NewSlot();
  // The store's value in that slot, made by `make` while the slot is empty.
  static Stored& At(std::size_t slot, Stored* (*make)());
};

}  // namespace game
