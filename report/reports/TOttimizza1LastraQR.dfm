inherited Ottimizza1LastraQR: TOttimizza1LastraQR
  ReportTitle = 'Report Ottimizzazione'
  BeforePrint = BaseQRBeforePrint
  AfterPrint = BaseQRAfterPriontOrPreview
  AfterPreview = BaseQRAfterPriontOrPreview
  OnNeedData = QuickRepNeedData
  inherited PageHeaderBand: Band
    inherited TitleLab: Label
      Caption = 'Report Ottimizzazione'
    end
  end
  inherited ColumnHeaderBand: Band
    Enabled = False
    BeforePrint = RefusePrint
  end
  inherited DetailBand: Band
    Height = 200
    BeforePrint = DetailBandBeforePrint
    AfterPrint = DetailBandAfterPrint
    object DetailBand_CODCOMCap: Label
      Top = 1
      Width = 27
      Height = 4.5
      Enabled = False
      Tag = 98
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'CODCOM'
      AutoSize = False
      OnPrint = LangLabelPrint
    end
    object DetailBand_CodComPrint: Label
      Left = 28
      Top = 1
      Width = 34
      Height = 4.5
      Enabled = False
      Tag = 98
      Caption = 'CodComPrint'
      OnPrint = DetailTextPrint
    end
    object DetailBand_DESCCOMCap: Label
      Left = 64
      Top = 1
      Width = 27
      Height = 4.5
      Enabled = False
      Tag = 98
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'DESCCOM'
      AutoSize = False
      OnPrint = LangLabelPrint
    end
    object DetailBand_DescComPrint: Label
      Left = 92
      Top = 1
      Width = 34
      Height = 4.5
      Enabled = False
      Tag = 98
      Caption = 'DescComPrint'
      OnPrint = DetailTextPrint
    end
    object DetailBand_DATACap: Label
      Left = 128
      Top = 1
      Width = 27
      Height = 4.5
      Enabled = False
      Tag = 98
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'DATA'
      AutoSize = False
      OnPrint = LangLabelPrint
    end
    object DetailBand_DataComPrint: Label
      Left = 156
      Top = 1
      Width = 34
      Height = 4.5
      Enabled = False
      Tag = 98
      Caption = 'DataComPrint'
      OnPrint = DetailTextPrint
    end
    object DetailBand_CODMATCap: Label
      Top = 6
      Width = 27
      Height = 4.5
      Enabled = False
      Tag = 98
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'CODMAT'
      AutoSize = False
      OnPrint = LangLabelPrint
    end
    object DetailBand_CodMatPrint: Label
      Left = 28
      Top = 6
      Width = 34
      Height = 4.5
      Enabled = False
      Tag = 98
      Caption = 'CodMatPrint'
      OnPrint = DetailTextPrint
    end
    object DetailBand_SPESMATCap: Label
      Left = 64
      Top = 6
      Width = 27
      Height = 4.5
      Enabled = False
      Tag = 98
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'SPESMAT'
      AutoSize = False
      OnPrint = LangLabelPrint
    end
    object DetailBand_SpesMatPrint: Label
      Left = 92
      Top = 6
      Width = 34
      Height = 4.5
      Enabled = False
      Tag = 98
      Caption = 'SpesMatPrint'
      OnPrint = DetailTextPrint
    end
    object DetailBand_SPESSECCap: Label
      Left = 128
      Top = 6
      Width = 27
      Height = 4.5
      Enabled = False
      Tag = 98
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'SPESSEC'
      AutoSize = False
      OnPrint = LangLabelPrint
    end
    object DetailBand_SpesSecPrint: Label
      Left = 156
      Top = 6
      Width = 34
      Height = 4.5
      Enabled = False
      Tag = 98
      Caption = 'SpesSecPrint'
      OnPrint = DetailTextPrint
    end
    object DetailBand_SPESPLASCap: Label
      Top = 11
      Width = 27
      Height = 4.5
      Enabled = False
      Tag = 98
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'SPESPLAS'
      AutoSize = False
      OnPrint = LangLabelPrint
    end
    object DetailBand_SpesPlasPrint: Label
      Left = 28
      Top = 11
      Width = 34
      Height = 4.5
      Enabled = False
      Tag = 98
      Caption = 'SpesPlasPrint'
      OnPrint = DetailTextPrint
    end
    object DetailBand_PesoCap: Label
      Left = 64
      Top = 11
      Width = 27
      Height = 4.5
      Enabled = False
      Tag = 99
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'Peso'
      AutoSize = False
      OnPrint = LangLabelPrint
    end
    object DetailBand_PesoComPrint: Label
      Left = 92
      Top = 11
      Width = 34
      Height = 4.5
      Enabled = False
      Tag = 99
      Caption = 'PesoComPrint'
      OnPrint = DetailTextPrint
    end
    object DetailBand_UMCap: Label
      Left = 128
      Top = 11
      Width = 27
      Height = 4.5
      Enabled = False
      Tag = 98
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'U.M.'
      AutoSize = False
      OnPrint = LangLabelPrint
    end
    object DetailBand_UMLinearPrint: Label
      Left = 156
      Top = 11
      Width = 10
      Height = 4.5
      Enabled = False
      Tag = 98
      Caption = 'UMLinearPrint'
      OnPrint = DetailTextPrint
    end
    object DetailBand_UMPesoPrint: Label
      Left = 167
      Top = 11
      Width = 10
      Height = 4.5
      Enabled = False
      Tag = 98
      Caption = 'UMPesoPrint'
      OnPrint = DetailTextPrint
    end
    object DetailBand_UMAreaPrint: Label
      Left = 178
      Top = 11
      Width = 12
      Height = 4.5
      Enabled = False
      Tag = 98
      Caption = 'UMAreaPrint'
      OnPrint = DetailTextPrint
    end
    object QRXOptimization: TQRXOptimization
      Top = 17
      Width = 190
      Height = 180
      Box = False
      Description = 5
      Options = 3
      Optimization = Optimization
    end
  end
  inherited SummaryBand: Band
    Enabled = False
    BeforePrint = RefusePrint
  end
  object Optimization: TOptimization
  end
  object VolumiSubDetail: SubDetail
    Height = 5
    Master = Ottimizza1LastraQR
    FooterBand = VolumiFooter
    OnNeedData = VolumiSubDetailNeedData
    BeforePrint = VolumiSubDetailBeforePrint
    AfterPrint = VolumiSubDetailAfterPrint
    object VolumiSubDetail_DimXVolPrint: Label
      Top = 0.3
      Width = 16
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'DimXVolPrint'
      AutoSize = False
      OnPrint = LineTextPrint
    end
    object VolumiSubDetail_DimYVolPrint: Label
      Left = 16
      Top = 0.3
      Width = 16
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'DimYVolPrint'
      AutoSize = False
      OnPrint = LineTextPrint
    end
    object VolumiSubDetail_TipoRotazPrint: Label
      Left = 32
      Top = 0.3
      Width = 17
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'TipoRotazPrint'
      AutoSize = False
      OnPrint = LineTextPrint
    end
    object VolumiSubDetail_RackVolPrint: Label
      Left = 49
      Top = 0.3
      Width = 11
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'RackVolPrint'
      AutoSize = False
      OnPrint = LineTextPrint
    end
    object VolumiSubDetail_PosVolPrint: Label
      Left = 60
      Top = 0.3
      Width = 9
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'PosVolPrint'
      AutoSize = False
      OnPrint = LineTextPrint
    end
    object VolumiSubDetail_SagomaPrint: Label
      Left = 69
      Top = 0.3
      Width = 12
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'SagomaPrint'
      AutoSize = False
      OnPrint = LineTextPrint
    end
    object VolumiSubDetail_ClientePrint: Label
      Left = 81
      Top = 0.3
      Width = 22
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'ClientePrint'
      AutoSize = False
      OnPrint = LineTextPrint
    end
    object VolumiSubDetail_OrdinePrint: Label
      Left = 103
      Top = 0.3
      Width = 18
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'OrdinePrint'
      AutoSize = False
      OnPrint = LineTextPrint
    end
    object VolumiSubDetail_NrVolumiPrint: Label
      Left = 121
      Top = 0.3
      Width = 9
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'NrVolumiPrint'
      AutoSize = False
      OnPrint = LineTextPrint
    end
    object VolumiSubDetail_IDPzPrint: Label
      Left = 130
      Top = 0.3
      Width = 11
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'IDPzPrint'
      AutoSize = False
      OnPrint = LineTextPrint
    end
    object VolumiSubDetail_ExPrint: Label
      Left = 141
      Top = 0.3
      Width = 7
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'ExPrint'
      AutoSize = False
      OnPrint = LineTextPrint
    end
    object VolumiSubDetail_QRLabel184Print: Label
      Left = 148
      Top = 0.3
      Width = 13
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'QRLabel184Print'
      AutoSize = False
      OnPrint = LineTextPrint
    end
    object VolumiSubDetail_PrioritaPrint: Label
      Left = 161
      Top = 0.3
      Width = 10
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'PrioritaPrint'
      AutoSize = False
      OnPrint = LineTextPrint
    end
    object VolumiSubDetail_PreferenzaPrint: Label
      Left = 171
      Top = 0.3
      Width = 7
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'PreferenzaPrint'
      AutoSize = False
      OnPrint = LineTextPrint
    end
    object VolumiSubDetail_NotePrint: Label
      Left = 178
      Top = 0.3
      Width = 12
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'NotePrint'
      AutoSize = False
      OnPrint = LineTextPrint
    end
  end
  object VolumiGroup: GroupBand
    Height = 12
    ReprintOnNewPage = True
    Master = VolumiSubDetail
    BeforePrint = VolumiGroupBeforePrint
    object VolumiGroup_ELENCOPEZZIALTAGLIOCap: Label
      Top = 1
      Width = 100
      Caption = 'ELENCO PEZZI AL TAGLIO'
      OnPrint = LangLabelPrint
    end
    object VolumiGroup_DIMXPZCap: Label
      Top = 6.5
      Width = 16
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'DIMXPZ'
      AutoSize = False
      OnPrint = LangLabelPrint
    end
    object VolumiGroup_DIMYPZCap: Label
      Left = 16
      Top = 6.5
      Width = 16
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'DIMYPZ'
      AutoSize = False
      OnPrint = LangLabelPrint
    end
    object VolumiGroup_TIPOROTAZCap: Label
      Left = 32
      Top = 6.5
      Width = 17
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'TIPOROTAZ'
      AutoSize = False
      OnPrint = LangLabelPrint
    end
    object VolumiGroup_RACKCap: Label
      Left = 49
      Top = 6.5
      Width = 11
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'RACK'
      AutoSize = False
      OnPrint = LangLabelPrint
    end
    object VolumiGroup_POSPZCap: Label
      Left = 60
      Top = 6.5
      Width = 9
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'POSPZ'
      AutoSize = False
      OnPrint = LangLabelPrint
    end
    object VolumiGroup_SAGOMACap: Label
      Left = 69
      Top = 6.5
      Width = 12
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'SAGOMA'
      AutoSize = False
      OnPrint = LangLabelPrint
    end
    object VolumiGroup_CLIENTECap: Label
      Left = 81
      Top = 6.5
      Width = 22
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'CLIENTE'
      AutoSize = False
      OnPrint = LangLabelPrint
    end
    object VolumiGroup_ORDINECap: Label
      Left = 103
      Top = 6.5
      Width = 18
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'ORDINE'
      AutoSize = False
      OnPrint = LangLabelPrint
    end
    object VolumiGroup_NUMVOLCap: Label
      Left = 121
      Top = 6.5
      Width = 9
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'NUMVOL'
      AutoSize = False
      OnPrint = LangLabelPrint
    end
    object VolumiGroup_IDPZCap: Label
      Left = 130
      Top = 6.5
      Width = 11
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'ID_PZ'
      AutoSize = False
      OnPrint = LangLabelPrint
    end
    object VolumiGroup_EXCEEDCap: Label
      Left = 141
      Top = 6.5
      Width = 7
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'EXCEED'
      AutoSize = False
      OnPrint = LangLabelPrint
    end
    object VolumiGroup_NUMVOLRIMCap: Label
      Left = 148
      Top = 6.5
      Width = 13
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'NUMVOLRIM'
      AutoSize = False
      OnPrint = LangLabelPrint
    end
    object VolumiGroup_PRIOPZCap: Label
      Left = 161
      Top = 6.5
      Width = 10
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'PRIOPZ'
      AutoSize = False
      OnPrint = LangLabelPrint
    end
    object VolumiGroup_PREFEPZCap: Label
      Left = 171
      Top = 6.5
      Width = 7
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'PREFEPZ'
      AutoSize = False
      OnPrint = LangLabelPrint
    end
    object VolumiGroup_NOTESCap: Label
      Left = 178
      Top = 6.5
      Width = 12
      Height = 4.5
      Font.Name = 'Arial'
      Font.Size = 7
      Font.Style = []
      Caption = 'NOTES'
      AutoSize = False
      OnPrint = LangLabelPrint
    end
  end
  object VolumiFooter: Band
    BandType = 6
    Height = 2
    BeforePrint = VolumiFooterBeforePrint
    AfterPrint = VolumiFooterAfterPrint
  end
  object TagliSubDetail: SubDetail
    Height = 5
    Master = Ottimizza1LastraQR
    FooterBand = TagliFooter
    OnNeedData = TagliSubDetailNeedData
    BeforePrint = TagliSubDetailBeforePrint
    AfterPrint = TagliSubDetailAfterPrint
    object X2Elab: Label
      Top = 0.3
      Width = 26
      Height = 4.5
      OnPrint = CutCellPrint
    end
    object Y2Elab: Label
      Left = 27
      Top = 0.3
      Width = 26
      Height = 4.5
      OnPrint = CutCellPrint
    end
    object ZElab: Label
      Left = 54
      Top = 0.3
      Width = 26
      Height = 4.5
      OnPrint = CutCellPrint
    end
    object VElab: Label
      Left = 81
      Top = 0.3
      Width = 26
      Height = 4.5
      OnPrint = CutCellPrint
    end
    object WElab: Label
      Left = 108
      Top = 0.3
      Width = 26
      Height = 4.5
      OnPrint = CutCellPrint
    end
    object QElab: Label
      Left = 135
      Top = 0.3
      Width = 26
      Height = 4.5
      OnPrint = CutCellPrint
    end
    object RElab: Label
      Left = 162
      Top = 0.3
      Width = 26
      Height = 4.5
      OnPrint = CutCellPrint
    end
  end
  object TagliGroup: GroupBand
    Height = 12
    ReprintOnNewPage = True
    Master = TagliSubDetail
    BeforePrint = TagliGroupBeforePrint
    object TagliGroup_ELENCOTAGLICap: Label
      Top = 1
      Width = 60
      Caption = 'ELENCO TAGLI'
      OnPrint = LangLabelPrint
    end
    object CutLetterX: Label
      Top = 6.5
      Width = 26
      Height = 4.5
      Caption = 'X'
    end
    object CutLetterY: Label
      Left = 27
      Top = 6.5
      Width = 26
      Height = 4.5
      Caption = 'Y'
    end
    object CutLetterZ: Label
      Left = 54
      Top = 6.5
      Width = 26
      Height = 4.5
      Caption = 'Z'
    end
    object CutLetterV: Label
      Left = 81
      Top = 6.5
      Width = 26
      Height = 4.5
      Caption = 'V'
    end
    object CutLetterW: Label
      Left = 108
      Top = 6.5
      Width = 26
      Height = 4.5
      Caption = 'W'
    end
    object CutLetterQ: Label
      Left = 135
      Top = 6.5
      Width = 26
      Height = 4.5
      Caption = 'Q'
    end
    object CutLetterR: Label
      Left = 162
      Top = 6.5
      Width = 26
      Height = 4.5
      Caption = 'R'
    end
  end
  object TagliFooter: Band
    BandType = 6
    Height = 2
    BeforePrint = TagliFooterBeforePrint
    AfterPrint = TagliFooterAfterPrint
  end
end
